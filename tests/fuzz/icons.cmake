# The icon container parsers: .ico directories, PE resource directories and
# NE resource tables, and the PNG chunk walker, each fed any bytes.
quaylet_fuzz_target(ico ico_fuzz.cpp)
quaylet_fuzz_target(pe pe_fuzz.cpp)
quaylet_fuzz_target(ne ne_fuzz.cpp)
quaylet_fuzz_target(png png_fuzz.cpp)
