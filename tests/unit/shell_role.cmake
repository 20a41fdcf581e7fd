quaylet_test(shell_role_test unit SOURCES shell_role_test.cpp LIBS quaylet_core)
