quaylet_test(screen_center_test unit SOURCES screen_center_test.cpp LIBS quaylet_core)
