# The real dock in use under Xvfb and openbox with real input: clicks that
# start programs and documents, the environment they get, the popup menus'
# item commands and preferences, the program's icon on the dock, a dialog
# and a message box, and text pasted into Edit Item from the clipboard.
if(TARGET quaylet)
    foreach(name dock_click dock_menu dock_window_icon dock_environment dock_paste)
        add_test(NAME ${name}_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${name}_e2e.sh)
        set_tests_properties(${name}_e2e PROPERTIES LABELS e2e TIMEOUT 120
            ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;WINDOW_HELPER=$<TARGET_FILE:window_helper>")
    endforeach()
endif()
