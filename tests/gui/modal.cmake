# Dialogs built from the templates: the class library's CModalDialog, its
# layout in the chosen font, and the Run, parameter and About dialogs.
if(TARGET quaylet_app)
    foreach(modal_test modal_dialog_test run_dialog_test params_dialog_test about_dialog_test)
        quaylet_test(${modal_test} gui SOURCES ${modal_test}.cpp qt_gtest_main.cpp
                     LIBS quaylet_app Qt6::Test)
        # A dialog left open by a failing check would wait for input forever.
        set_tests_properties(${modal_test} PROPERTIES TIMEOUT 60)
    endforeach()
endif()
if(TARGET modal_dialog_test)
    # Dialog units come from the font in logical pixels: the same layout
    # holds on a high-density screen.
    add_test(NAME modal_dialog_test_hidpi COMMAND modal_dialog_test --gtest_filter=DialogLayout.*)
    set_tests_properties(modal_dialog_test_hidpi PROPERTIES LABELS gui TIMEOUT 60
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
endif()
