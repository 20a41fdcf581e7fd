# The dock's configuration records over the real profile engine.
quaylet_test(config_prefs_test unit SOURCES config_prefs_test.cpp
             LIBS quaylet_core profile_test_support)
quaylet_test(config_item_list_test unit SOURCES config_item_list_test.cpp
             LIBS quaylet_core profile_test_support)
