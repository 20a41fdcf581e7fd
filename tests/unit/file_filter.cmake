quaylet_test(file_filter_test unit SOURCES file_filter_test.cpp LIBS quaylet_core)
