# The program icon: one drawing (icons/quaylet.svg) rendered at build time to
# the 16, 32 and 48 pixel PNGs, all compiled into the program under
# :/quaylet/icons/.
if(TARGET quaylet_platform)
    add_executable(program_icon_render program_icon_render.cpp)
    target_link_libraries(program_icon_render PRIVATE Qt6::Gui)
    set(program_icon_files ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg)
    set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg
                                PROPERTIES QT_RESOURCE_ALIAS quaylet.svg)
    foreach(program_icon_side 16 32 48)
        set(program_icon_png ${CMAKE_CURRENT_BINARY_DIR}/icons/quaylet-${program_icon_side}.png)
        add_custom_command(OUTPUT ${program_icon_png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
            COMMAND program_icon_render ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet.svg ${program_icon_side} ${program_icon_png}
            DEPENDS program_icon_render icons/quaylet.svg VERBATIM)
        set_source_files_properties(${program_icon_png} PROPERTIES QT_RESOURCE_ALIAS quaylet-${program_icon_side}.png)
        list(APPEND program_icon_files ${program_icon_png})
    endforeach()
    qt_add_resources(quaylet_platform program_icon PREFIX /quaylet/icons FILES ${program_icon_files})
endif()
