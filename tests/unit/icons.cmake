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
set(QUAYLET_ICON_FIXTURES ${CMAKE_BINARY_DIR}/tests/fixtures/icons CACHE INTERNAL
    "Folder of the generated icon fixtures")

if(TARGET quaylet_platform)
    set(fx ${QUAYLET_ICON_FIXTURES})
    add_executable(icon_fixture_generator icons/generate_fixtures.cpp)
    target_link_libraries(icon_fixture_generator PRIVATE Qt6::Gui)

    set(generated depths.ico larger.ico smaller.ico png.ico mono.ico icons16.icl
        wide.png image.xpm image.bmp image.svg)
    list(TRANSFORM generated PREPEND ${fx}/)
    add_custom_command(OUTPUT ${generated}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${fx}
        COMMAND icon_fixture_generator ${fx}
        DEPENDS icon_fixture_generator VERBATIM)

    file(WRITE ${fx}/one.rc "1 ICON \"png.ico\"\n")
    file(WRITE ${fx}/three.rc
         "1 ICON \"depths.ico\"\n2 ICON \"larger.ico\"\n3 ICON \"smaller.ico\"\n")
    set(program ${CMAKE_CURRENT_SOURCE_DIR}/icons/fixture_program.c)
    foreach(name one three)
        add_custom_command(OUTPUT ${fx}/${name}.exe
            COMMAND x86_64-w64-mingw32-windres ${name}.rc -O coff -o ${name}.o
            COMMAND x86_64-w64-mingw32-gcc -Os -s -mwindows ${program} ${name}.o -o ${name}.exe
            WORKING_DIRECTORY ${fx} DEPENDS ${generated} ${program} VERBATIM)
    endforeach()
    # A resource-only PE32 library, linked by the system's ld, which knows
    # the i386pe format.
    add_custom_command(OUTPUT ${fx}/icons32.dll
        COMMAND x86_64-w64-mingw32-windres --target=pe-i386 three.rc -O coff -o three32.o
        COMMAND ld -m i386pe --dll -e 0 -s three32.o -o icons32.dll
        WORKING_DIRECTORY ${fx} DEPENDS ${generated} VERBATIM)
    add_custom_command(OUTPUT ${fx}/plain.exe
        COMMAND x86_64-w64-mingw32-gcc -Os -s -mwindows ${program} -o plain.exe
        WORKING_DIRECTORY ${fx} DEPENDS ${program} VERBATIM)
    add_custom_target(icon_fixtures ALL DEPENDS ${generated} ${fx}/one.exe ${fx}/three.exe
                      ${fx}/icons32.dll ${fx}/plain.exe)

    # The Qt-free parsers, on the real fixtures and on damaged copies.
    quaylet_test(icon_parsers_test unit SOURCES icons/icon_parsers_test.cpp icons/icon_damage_test.cpp
                 LIBS quaylet_core)
    # The whole service through QtIcons: every source, picks, drawing, handles.
    quaylet_test(icons_qt_test gui SOURCES icons/icons_qt_test.cpp icons/icons_linux_test.cpp
                 LIBS quaylet_platform)
    foreach(test icon_parsers_test icons_qt_test)
        add_dependencies(${test} icon_fixtures)
        target_compile_definitions(${test} PRIVATE ICON_FIXTURES="${fx}")
        target_include_directories(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/icons)
    endforeach()
    # The command line tool, run as a user would.
    add_test(NAME quaylet_icon_tool_test
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/icons/quaylet_icon_test.sh
                     $<TARGET_FILE:quaylet-icon> ${fx})
    set_tests_properties(quaylet_icon_tool_test PROPERTIES LABELS unit)
endif()
