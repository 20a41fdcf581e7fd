# A probe program that opens the Edit Item, Icon, Sound and Preferences
# dialogs on the real X11 platform: the end-to-end test drives it with real
# keys, and `make screenshots` takes their pictures.
if(TARGET quaylet_app)
    add_executable(item_dialog_probe item_dialog_probe.cpp)
    target_link_libraries(item_dialog_probe PRIVATE quaylet_app)
    # Its Help buttons open the help viewer of the build tree.
    target_compile_definitions(item_dialog_probe PRIVATE QUAYLET_HELP_VIEWER="$<TARGET_FILE:quaylet-help>")
    add_dependencies(item_dialog_probe quaylet-help)
    add_dependencies(item_dialog_probe icon_fixtures)
    add_test(NAME item_dialogs_e2e
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/item_dialogs_e2e.sh
                     $<TARGET_FILE:item_dialog_probe> ${QUAYLET_ICON_FIXTURES})
    set_tests_properties(item_dialogs_e2e PROPERTIES LABELS e2e TIMEOUT 120)
endif()
