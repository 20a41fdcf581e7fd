# The parameter text of dropped files over arbitrary parameters and uri-lists.
quaylet_fuzz_target(dropped_files dropped_files_fuzz.cpp)
