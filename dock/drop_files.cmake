# The dock window's handling of dropped files, part of the program's library.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE drop_files.cpp)
endif()
