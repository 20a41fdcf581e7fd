# The dock's buttons through Qt's accessibility interfaces, on the offscreen
# platform with real mouse input for the menus that change the items.
if(TARGET quaylet_app)
    quaylet_test(dock_accessibility_test gui SOURCES dock_accessibility_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    # A dialog or menu left open by a failing check would wait forever.
    set_tests_properties(dock_accessibility_test PROPERTIES TIMEOUT 60)
endif()
