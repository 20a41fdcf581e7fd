# Real XDND drops onto the real dock under Xvfb and openbox: from a drag
# source program and from the PCManFM desktop, driven by xdotool.
if(TARGET quaylet)
    add_executable(drag_source drag_source.cpp)
    target_link_libraries(drag_source PRIVATE Qt6::Widgets)
    foreach(name dock_drop dock_drop_pcmanfm)
        add_test(NAME ${name}_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/${name}_e2e.sh)
        set_tests_properties(${name}_e2e PROPERTIES LABELS e2e TIMEOUT 180 SKIP_RETURN_CODE 77
            ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;DRAG_SOURCE=$<TARGET_FILE:drag_source>")
    endforeach()
endif()
