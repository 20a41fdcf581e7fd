# The item line reader over arbitrary bytes, and the writer's round trip.
quaylet_fuzz_target(item_line item_line_fuzz.cpp)
