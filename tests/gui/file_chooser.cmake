quaylet_test(file_chooser_test gui SOURCES file_chooser_test.cpp qt_gtest_main.cpp
             LIBS quaylet_platform Qt6::Test)
# A chooser left open by a failing check would wait for input forever.
set_tests_properties(file_chooser_test PROPERTIES TIMEOUT 60)
