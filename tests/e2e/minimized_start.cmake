# The minimized start under Xvfb and openbox, with a small xcb program
# that opens one window.
add_executable(window_helper window_helper.c)
target_link_libraries(window_helper PRIVATE PkgConfig::XCB)
quaylet_test(minimized_start_test e2e SOURCES minimized_start_test.cpp LIBS quaylet_platform)
target_compile_definitions(minimized_start_test PRIVATE
    QUAYLET_WINDOW_HELPER="$<TARGET_FILE:window_helper>")
add_dependencies(minimized_start_test window_helper)
