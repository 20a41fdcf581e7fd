# The program icon: one drawing (icons/quaylet.svg) rendered at build time to
# the 16, 32 and 48 pixel PNGs, all compiled into the program under
# :/quaylet/icons/.
if(TARGET quaylet_platform)
    add_executable(program_icon_render program_icon_render.cpp)
    target_link_libraries(program_icon_render PRIVATE Qt6::Gui)
    set(program_icon_files ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg
                                PROPERTIES QT_RESOURCE_ALIAS quaylet.svg)
    foreach(side 16 32 48)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/quaylet-${side}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
            COMMAND program_icon_render ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg ${side} ${png}
            DEPENDS program_icon_render icons/quaylet.svg VERBATIM)
        set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS quaylet-${side}.png)
        list(APPEND program_icon_files ${png})
    endforeach()
    qt_add_resources(quaylet_platform program_icon PREFIX /quaylet/icons FILES ${program_icon_files})
endif()
