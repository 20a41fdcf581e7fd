# quaylet-icon: the icon service on the command line.
if(TARGET quaylet_platform)
    add_executable(quaylet-icon quaylet-icon.cpp)
    target_link_libraries(quaylet-icon PRIVATE quaylet_platform)
    set_target_properties(quaylet-icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
