# The real dock's message boxes and dialogs under Xvfb and openbox: where
# they stand, the buttons they ask for, and iconifying them.
if(TARGET quaylet)
    add_executable(x11_iconify_request x11_iconify_request.c)
    target_link_libraries(x11_iconify_request PRIVATE PkgConfig::XCB)
    add_test(NAME dock_dialogs_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_dialogs_e2e.sh)
    set_tests_properties(dock_dialogs_e2e PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;ICONIFY_REQUEST=$<TARGET_FILE:x11_iconify_request>")
endif()
