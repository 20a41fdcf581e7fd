# The real dock under Xvfb with openbox: placement and hints, stacking, the
# close request, single instance and the shell role; and its start without
# an X display. Each test that needs one starts its own X server on a
# display Xvfb picks.
if(TARGET quaylet)
    add_executable(x11_close_request x11_close_request.c)
    target_link_libraries(x11_close_request PRIVATE PkgConfig::XCB)
    foreach(name dock_placement dock_stacking dock_close dock_single_instance dock_shell_role
            dock_no_display)
        add_test(NAME ${name}_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${name}_e2e.sh)
        set_tests_properties(${name}_e2e PROPERTIES LABELS e2e TIMEOUT 120
            ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
    endforeach()
endif()
