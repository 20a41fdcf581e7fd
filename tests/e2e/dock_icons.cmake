# Icons on the real dock at device pixel ratio 2 in a plain window-manager
# session, read back from the X server.
if(TARGET quaylet)
    add_test(NAME dock_icons_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_icons_e2e.sh)
    set_tests_properties(dock_icons_e2e PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
endif()
