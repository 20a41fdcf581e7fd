# The button bitmaps and the logo icon, generated at build time and compiled
# in: quaylet_res_files serves them as :/bitmaps/<NAME>.bmp and
# :/icons/WINDOWS_LOGO.ico to the program and the GUI tests.
if(TARGET quaylet_platform)
    set(quaylet_bitmap_dir ${CMAKE_CURRENT_BINARY_DIR}/bitmaps)
    set(quaylet_bitmaps)
    foreach(look NORMAL DEPRESSED)
        foreach(size 40 50 80)
            list(APPEND quaylet_bitmaps ${quaylet_bitmap_dir}/${look}_BUTTON_${size}.bmp)
        endforeach()
    endforeach()
    set(quaylet_logo ${quaylet_bitmap_dir}/WINDOWS_LOGO.ico)
    add_custom_command(
        OUTPUT ${quaylet_bitmaps} ${quaylet_logo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${quaylet_bitmap_dir}
        COMMAND quaylet-make-bitmaps ${quaylet_bitmap_dir}
        DEPENDS quaylet-make-bitmaps
        COMMENT "Drawing the button bitmaps and the logo icon")

    add_library(quaylet_res_files OBJECT)
    target_link_libraries(quaylet_res_files PUBLIC Qt6::Core)
    qt_add_resources(quaylet_res_files quaylet_bitmaps PREFIX /bitmaps
                     BASE ${quaylet_bitmap_dir} FILES ${quaylet_bitmaps})
    qt_add_resources(quaylet_res_files quaylet_icons PREFIX /icons
                     BASE ${quaylet_bitmap_dir} FILES ${quaylet_logo})
endif()
