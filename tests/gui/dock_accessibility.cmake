# The dock's buttons through Qt's accessibility interfaces with real mouse
# input for the menus that change the items: on the offscreen platform, and
# the announcements of changes under an X server and accessibility bus of
# their own (with_atspi.sh).
if(TARGET quaylet_app)
    add_executable(dock_accessibility_test dock_accessibility_test.cpp)
    target_link_libraries(dock_accessibility_test PRIVATE dock_test_support quaylet_res_files
                          GTest::gmock GTest::gtest GTest::gtest_main)
    add_test(NAME dock_accessibility_test COMMAND dock_accessibility_test
             --gtest_filter=-*Announce*)
    set_tests_properties(dock_accessibility_test PROPERTIES LABELS gui
                         ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    add_test(NAME dock_accessibility_atspi_e2e
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with_atspi.sh
                     $<TARGET_FILE:dock_accessibility_test> --gtest_filter=*Announce*)
    set_tests_properties(dock_accessibility_atspi_e2e PROPERTIES LABELS e2e)
    # A dialog or menu left open by a failing check would wait forever.
    set_tests_properties(dock_accessibility_test dock_accessibility_atspi_e2e
                         PROPERTIES TIMEOUT 60)
endif()
