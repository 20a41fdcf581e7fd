# Start latency of ShellExecute against a bare posix_spawn of the same
# recorder.
add_executable(spawn_floor spawn_floor.c)
add_executable(bench_start bench_start.cpp)
target_link_libraries(bench_start PRIVATE quaylet_platform)
target_compile_definitions(bench_start PRIVATE
    QUAYLET_RECORDER="$<TARGET_FILE:start_recorder>"
    QUAYLET_SPAWN_FLOOR="$<TARGET_FILE:spawn_floor>")
add_dependencies(bench_start start_recorder spawn_floor)
add_test(NAME bench_start COMMAND bench_start --smoke)
set_tests_properties(bench_start PROPERTIES LABELS bench)
