quaylet_test(center_dialog_test unit SOURCES center_dialog_test.cpp LIBS quaylet_core)
