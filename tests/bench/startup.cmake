# Start-up benchmark: the dock against the floor of Qt (one frameless
# window) and wbar, under a private Xvfb; the first frame is seen through
# the X Damage extension.
if(TARGET quaylet)
    pkg_check_modules(XCB_DAMAGE REQUIRED IMPORTED_TARGET xcb-damage)
    add_executable(qt-floor-window qt_floor_window.cpp)
    target_link_libraries(qt-floor-window PRIVATE Qt6::Widgets)
    add_executable(bench_startup bench_startup.cpp)
    target_link_libraries(bench_startup PRIVATE Qt6::Gui PkgConfig::XCB PkgConfig::XCB_DAMAGE)
    target_compile_definitions(bench_startup PRIVATE
        QUAYLET_PROGRAM="$<TARGET_FILE:quaylet>"
        QT_FLOOR_PROGRAM="$<TARGET_FILE:qt-floor-window>")
    add_dependencies(bench_startup quaylet qt-floor-window)
    add_test(NAME bench_startup COMMAND bench_startup --smoke)
    set_tests_properties(bench_startup PROPERTIES LABELS bench TIMEOUT 120)
endif()
