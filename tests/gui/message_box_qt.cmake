quaylet_test(message_box_qt_test gui SOURCES message_box_qt_test.cpp qt_gtest_main.cpp
             LIBS quaylet_platform)
# A box left open by a failing check would wait for input forever.
set_tests_properties(message_box_qt_test PROPERTIES TIMEOUT 60)
