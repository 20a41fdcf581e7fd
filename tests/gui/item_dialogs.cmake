# The Edit Item dialog, its Icon and Sound choosers and the Preferences
# dialog, driven by control id on the real icon fixtures, the real profile
# engine and SDL's disk audio.
if(TARGET quaylet_app)
    foreach(item_dialog_test icon_dlg_test sound_dlg_test prefs_dlg_test edit_item_dlg_test)
        quaylet_test(${item_dialog_test} gui SOURCES ${item_dialog_test}.cpp qt_gtest_main.cpp
                     LIBS quaylet_app profile_test_support Qt6::Test)
        add_dependencies(${item_dialog_test} icon_fixtures)
        target_compile_definitions(${item_dialog_test} PRIVATE
                                   ICON_FIXTURES="${QUAYLET_ICON_FIXTURES}")
        # A dialog left open by a failing check would wait for input forever.
        set_tests_properties(${item_dialog_test} PROPERTIES TIMEOUT 60)
    endforeach()
endif()
