# Starting a program with the report of a failed start.
target_sources(quaylet_core PRIVATE start_program.cpp)
