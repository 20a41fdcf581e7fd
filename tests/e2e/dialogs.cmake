# The dialogs on a real X server: a probe program opens each one over the
# real services, and the script drives it with real keys under openbox.
if(TARGET quaylet_app AND TARGET start_recorder)
    add_executable(dialog_probe dialog_probe.cpp)
    target_link_libraries(dialog_probe PRIVATE quaylet_app)
    # Its Help buttons open the help viewer of the build tree.
    target_compile_definitions(dialog_probe PRIVATE QUAYLET_HELP_VIEWER="$<TARGET_FILE:quaylet-help>")
    add_dependencies(dialog_probe quaylet-help)
    add_test(NAME dialogs_e2e
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dialogs_e2e.sh
                     $<TARGET_FILE:dialog_probe> $<TARGET_FILE:start_recorder>)
    set_tests_properties(dialogs_e2e PROPERTIES LABELS e2e TIMEOUT 120)
endif()
