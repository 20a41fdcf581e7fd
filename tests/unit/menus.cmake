quaylet_test(menus_test unit SOURCES menus_test.cpp LIBS quaylet_core)
