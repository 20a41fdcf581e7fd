# Click benchmark: a release on a dock item to the started program's first
# instruction, against a wbar launcher and a bare spawn of the same
# recorder, under its own Xvfb.
if(TARGET quaylet)
    pkg_check_modules(XCB_XTEST REQUIRED IMPORTED_TARGET xcb-xtest)
    add_executable(bench_click bench_click.cpp)
    target_link_libraries(bench_click PRIVATE PkgConfig::XCB PkgConfig::XCB_XTEST PkgConfig::GIO)
    target_compile_definitions(bench_click PRIVATE
        QUAYLET_PROGRAM="$<TARGET_FILE:quaylet>"
        QUAYLET_RECORDER="$<TARGET_FILE:start_recorder>"
        QUAYLET_BAR_ICON="${CMAKE_SOURCE_DIR}/res/icons/quaylet-32.png")
    add_dependencies(bench_click quaylet start_recorder)
    add_test(NAME bench_click COMMAND bench_click --smoke)
    set_tests_properties(bench_click PROPERTIES LABELS bench TIMEOUT 120)
endif()
