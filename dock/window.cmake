# The dock window's placement and drawing, part of the program's library.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE placement.cpp rendering.cpp)
endif()
