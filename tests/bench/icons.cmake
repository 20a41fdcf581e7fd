# The icon service on a 100 MB program against icoutils' wrestool and
# icotool on the same file.
add_executable(bench_icons bench_icons.cpp)
target_link_libraries(bench_icons PRIVATE quaylet_platform)
target_compile_definitions(bench_icons PRIVATE ICON_FIXTURES="${QUAYLET_ICON_FIXTURES}"
                           QUAYLET_ICON_TOOL="$<TARGET_FILE:quaylet-icon>")
add_dependencies(bench_icons icon_fixtures quaylet-icon)
add_test(NAME bench_icons COMMAND bench_icons --smoke)
set_tests_properties(bench_icons PROPERTIES LABELS bench)
