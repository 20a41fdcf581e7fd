quaylet_test(dock_services_test unit SOURCES dock_services_test.cpp LIBS quaylet_core)
