quaylet_test(help_request_test unit SOURCES help_request_test.cpp LIBS quaylet_core)
