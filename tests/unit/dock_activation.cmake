# What the dock's left button and item commands decide.
quaylet_test(dock_activation_test unit SOURCES dock_activation_test.cpp LIBS quaylet_core)
