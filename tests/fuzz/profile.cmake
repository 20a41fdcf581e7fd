# The profile parser and editor, fed any bytes and edits.
quaylet_fuzz_target(profile profile_fuzz.cpp)
