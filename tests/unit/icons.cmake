# The icon service's tests and their fixtures. The fixtures are made at
# build time in ${QUAYLET_ICON_FIXTURES}: .ico files, images and a 16-bit NE
# icon library from a generator, and PE files built from those .ico files
# by mingw-w64's windres and linkers. Later tests may use them too (depend
# on the target icon_fixtures):
#   one.exe     PE32+ program with 1 icon (png.ico: a PNG and an 8-bit image)
#   three.exe   PE32+ program with 3 icons (depths.ico, larger.ico, smaller.ico)
#   icons32.dll PE32 icon library with the same 3 icons
#   icons16.icl NE icon library with 3 icons (mono.ico, depths.ico, smaller.ico)
#   plain.exe   PE32+ program without icons
#   image.svgz  image.svg compressed by gzip
set(QUAYLET_ICON_FIXTURES ${CMAKE_BINARY_DIR}/tests/fixtures/icons CACHE INTERNAL
    "Folder of the generated icon fixtures")

if(TARGET quaylet_platform)
    set(icon_fx ${QUAYLET_ICON_FIXTURES})
    add_executable(icon_fixture_generator icons/generate_fixtures.cpp)
    target_link_libraries(icon_fixture_generator PRIVATE Qt6::Gui)

    set(icon_generated depths.ico larger.ico smaller.ico png.ico mono.ico zero_alpha.ico icons16.icl
        wide.png image.xpm image.bmp image.svg)
    list(TRANSFORM icon_generated PREPEND ${icon_fx}/)
    add_custom_command(OUTPUT ${icon_generated}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_fx}
        COMMAND icon_fixture_generator ${icon_fx}
        DEPENDS icon_fixture_generator VERBATIM)

    file(WRITE ${icon_fx}/one.rc "1 ICON \"png.ico\"\n")
    file(WRITE ${icon_fx}/three.rc
         "1 ICON \"depths.ico\"\n2 ICON \"larger.ico\"\n3 ICON \"smaller.ico\"\n")
    set(icon_program ${CMAKE_CURRENT_SOURCE_DIR}/icons/fixture_program.c)
    foreach(icon_pe one three)
        add_custom_command(OUTPUT ${icon_fx}/${icon_pe}.exe
            COMMAND x86_64-w64-mingw32-windres ${icon_pe}.rc -O coff -o ${icon_pe}.o
            COMMAND x86_64-w64-mingw32-gcc -Os -s -mwindows ${icon_program} ${icon_pe}.o -o ${icon_pe}.exe
            WORKING_DIRECTORY ${icon_fx} DEPENDS ${icon_generated} ${icon_program} VERBATIM)
    endforeach()
    # A resource-only PE32 library, linked by the system's ld, which knows
    # the i386pe format.
    add_custom_command(OUTPUT ${icon_fx}/icons32.dll
        COMMAND x86_64-w64-mingw32-windres --target=pe-i386 three.rc -O coff -o three32.o
        COMMAND ld -m i386pe --dll -e 0 -s three32.o -o icons32.dll
        WORKING_DIRECTORY ${icon_fx} DEPENDS ${icon_generated} VERBATIM)
    add_custom_command(OUTPUT ${icon_fx}/plain.exe
        COMMAND x86_64-w64-mingw32-gcc -Os -s -mwindows ${icon_program} -o plain.exe
        WORKING_DIRECTORY ${icon_fx} DEPENDS ${icon_program} VERBATIM)
    # The SVG compressed, as icon themes ship some of theirs.
    add_custom_command(OUTPUT ${icon_fx}/image.svgz
        COMMAND sh -c "gzip -9nc image.svg > image.svgz"
        WORKING_DIRECTORY ${icon_fx} DEPENDS ${icon_generated} VERBATIM)
    add_custom_target(icon_fixtures ALL DEPENDS ${icon_generated} ${icon_fx}/one.exe ${icon_fx}/three.exe
                      ${icon_fx}/icons32.dll ${icon_fx}/plain.exe ${icon_fx}/image.svgz)

    # The Qt-free parsers and the PNG chunk walker, on the real fixtures and
    # on damaged copies.
    quaylet_test(icon_parsers_test unit SOURCES icons/icon_parsers_test.cpp icons/icon_damage_test.cpp
                 icons/png_chunks_test.cpp
                 LIBS quaylet_core)
    # The whole service through QtIcons: every source, picks, drawing, handles.
    quaylet_test(icons_qt_test gui SOURCES icons/icons_qt_test.cpp icons/icons_linux_test.cpp
                 LIBS quaylet_platform)
    foreach(icon_test icon_parsers_test icons_qt_test)
        add_dependencies(${icon_test} icon_fixtures)
        target_compile_definitions(${icon_test} PRIVATE ICON_FIXTURES="${icon_fx}")
        target_include_directories(${icon_test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/icons)
    endforeach()
    # The command line tool, run as a user would; a preloaded counter of PNG
    # decodes measures what hostile files cost.
    add_library(png_decode_counter MODULE icons/png_decode_counter.c)
    target_link_libraries(png_decode_counter PRIVATE ${CMAKE_DL_LIBS})
    set_target_properties(png_decode_counter PROPERTIES PREFIX "")
    add_test(NAME quaylet_icon_tool_test
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet_icon_test.sh
                     $<TARGET_FILE:quaylet-icon> ${icon_fx} $<TARGET_FILE:png_decode_counter>)
    set_tests_properties(quaylet_icon_tool_test PROPERTIES LABELS unit)
    # A read that blocked (a FIFO, a device) would hang rather than fail.
    set_tests_properties(icon_parsers_test icons_qt_test quaylet_icon_tool_test PROPERTIES TIMEOUT 120)
endif()
