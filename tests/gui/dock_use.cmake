# The dock in use on the offscreen platform with real mouse input: the
# mouse buttons and popup menus, and the menu commands with what they write,
# on a 640 x 480 screen and, for the list limit, a 640 x 3000 one.
if(TARGET quaylet_app)
    quaylet_test(dock_mouse_test gui SOURCES dock_mouse_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    add_executable(dock_commands_test dock_commands_test.cpp)
    target_link_libraries(dock_commands_test PRIVATE dock_test_support quaylet_res_files
                          GTest::gtest GTest::gtest_main)
    add_test(NAME dock_commands_test COMMAND dock_commands_test --gtest_filter=-*Tall*)
    add_test(NAME dock_commands_test_tall COMMAND dock_commands_test --gtest_filter=*Tall*)
    set_tests_properties(dock_commands_test PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/small_screen.json")
    set_tests_properties(dock_commands_test_tall PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/tall_screen.json")
    # A dialog or menu left open by a failing check would wait forever.
    set_tests_properties(dock_mouse_test dock_commands_test dock_commands_test_tall
                         PROPERTIES LABELS gui TIMEOUT 60)
endif()
