# The uri-list of dropped files over arbitrary bytes.
quaylet_fuzz_target(uri_list uri_list_fuzz.cpp)
