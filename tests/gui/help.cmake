quaylet_test(help_test gui SOURCES help_test.cpp qt_gtest_main.cpp
             LIBS quaylet_platform quaylet_help_files Qt6::Test)
