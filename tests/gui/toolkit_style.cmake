# The look the toolkit gives every window, and the user's choice of style.
add_executable(toolkit_style_probe toolkit_style_probe.cpp)
target_link_libraries(toolkit_style_probe PRIVATE quaylet_ui)
quaylet_test(toolkit_style_test gui SOURCES toolkit_style_test.cpp LIBS Qt6::Core)
target_compile_definitions(toolkit_style_test PRIVATE
                           TOOLKIT_STYLE_PROBE="$<TARGET_FILE:toolkit_style_probe>")
add_dependencies(toolkit_style_test toolkit_style_probe)
