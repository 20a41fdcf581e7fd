# The start recorder and the tests that start real programs through it.
add_executable(start_recorder start_recorder.c)
if(TARGET quaylet_platform)
    quaylet_test(shell_linux_test unit SOURCES shell_linux_test.cpp LIBS quaylet_platform)
    target_compile_definitions(shell_linux_test PRIVATE
        QUAYLET_RECORDER="$<TARGET_FILE:start_recorder>")
    target_link_options(shell_linux_test PRIVATE -Wl,--wrap=posix_spawn)
    add_dependencies(shell_linux_test start_recorder)
endif()
quaylet_test(command_line_test unit SOURCES command_line_test.cpp LIBS quaylet_core)
