# The start recorder, a process that starts one program and ends, and the
# tests that start real programs through them.
add_executable(start_recorder start_recorder.c)
if(TARGET quaylet_platform)
    add_executable(start_and_exit start_and_exit.cpp)
    target_link_libraries(start_and_exit PRIVATE quaylet_platform)
    quaylet_test(shell_linux_test unit SOURCES shell_linux_test.cpp LIBS quaylet_platform)
    target_compile_definitions(shell_linux_test PRIVATE
        QUAYLET_RECORDER="$<TARGET_FILE:start_recorder>"
        QUAYLET_START_AND_EXIT="$<TARGET_FILE:start_and_exit>")
    target_link_options(shell_linux_test PRIVATE -Wl,--wrap=posix_spawn)
    add_dependencies(shell_linux_test start_recorder start_and_exit)
endif()
quaylet_test(command_line_test unit SOURCES command_line_test.cpp LIBS quaylet_core)
