quaylet_test(start_program_test unit SOURCES start_program_test.cpp LIBS quaylet_core)
