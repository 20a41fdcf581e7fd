# What dropped files make of a start and of an item, over the real profile
# engine.
quaylet_test(dropped_files_test unit SOURCES dropped_files_test.cpp
             LIBS quaylet_core profile_test_support)
