# The dock's profile calls against GLib's GKeyFile (the peer, for this
# benchmark only).
pkg_check_modules(BENCH_GLIB REQUIRED IMPORTED_TARGET glib-2.0)
add_executable(bench_profile bench_profile.cpp)
target_link_libraries(bench_profile PRIVATE quaylet_core PkgConfig::BENCH_GLIB)
add_test(NAME bench_profile COMMAND bench_profile --smoke)
set_tests_properties(bench_profile PROPERTIES LABELS bench)
