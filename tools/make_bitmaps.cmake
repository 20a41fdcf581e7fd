# The generator of the button bitmaps and the logo icon, run at build time
# by res/bitmaps.cmake; it takes their names from res/bitmaps.h.
add_executable(quaylet-make-bitmaps make_bitmaps.cpp)
target_include_directories(quaylet-make-bitmaps PRIVATE ${PROJECT_SOURCE_DIR})
