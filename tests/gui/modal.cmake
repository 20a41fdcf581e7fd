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
