# The shell role decision and the start of the load and run lists.
target_sources(quaylet_core PRIVATE shell_role.cpp)
