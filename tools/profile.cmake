# quaylet-profile: the profile engine on the command line.
add_executable(quaylet-profile quaylet-profile.cpp)
target_link_libraries(quaylet-profile PRIVATE quaylet_core)
set_target_properties(quaylet-profile PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
