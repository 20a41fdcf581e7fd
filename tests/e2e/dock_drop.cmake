# Real XDND drops onto the real dock under Xvfb and openbox, from a drag
# source program driven by xdotool.
if(TARGET quaylet)
    add_executable(drag_source drag_source.cpp)
    target_link_libraries(drag_source PRIVATE Qt6::Widgets)
    add_test(NAME dock_drop_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_drop_e2e.sh)
    set_tests_properties(dock_drop_e2e PROPERTIES LABELS e2e TIMEOUT 180
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;DRAG_SOURCE=$<TARGET_FILE:drag_source>")
endif()
