quaylet_test(geometry_test unit SOURCES geometry_test.cpp LIBS quaylet_core)
