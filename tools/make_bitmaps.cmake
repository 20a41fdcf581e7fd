# The generator of the button bitmaps and the logo icon, run at build time
# by res/bitmaps.cmake.
add_executable(quaylet-make-bitmaps make_bitmaps.cpp)
