# The real dock's popup menus open at the click on fresh starts under Xvfb
# and openbox.
if(TARGET quaylet)
    add_test(NAME dock_menu_place_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_menu_place_e2e.sh)
    set_tests_properties(dock_menu_place_e2e PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
endif()
