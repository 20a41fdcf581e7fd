# Concurrent and killed writers: real child processes of a small writer.
add_executable(profile_writer profile_writer.cpp)
target_link_libraries(profile_writer PRIVATE quaylet_core)
quaylet_test(profile_processes_test unit SOURCES profile_processes_test.cpp
             LIBS quaylet_core profile_test_support)
target_compile_definitions(profile_processes_test PRIVATE
    PROFILE_WRITER="$<TARGET_FILE:profile_writer>")
add_dependencies(profile_processes_test profile_writer)

# quaylet-profile's interface, run as a real program.
quaylet_test(profile_tool_test unit SOURCES profile_tool_test.cpp LIBS profile_test_support)
target_compile_definitions(profile_tool_test PRIVATE
    QUAYLET_PROFILE="$<TARGET_FILE:quaylet-profile>")
add_dependencies(profile_tool_test quaylet-profile)
