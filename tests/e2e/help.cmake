# The real dock's help window under Xvfb and openbox: used while a dialog is
# open and after it closes, and fitting small and high-density screens.
if(TARGET quaylet)
    set(help_env "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
    add_test(NAME help_use_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/help_e2e.sh use)
    add_test(NAME help_fit_small_e2e
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/help_e2e.sh fit 640x480x24)
    add_test(NAME help_fit_ratio2_e2e
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/help_e2e.sh fit 1280x800x24)
    set_tests_properties(help_use_e2e help_fit_small_e2e PROPERTIES
                         LABELS e2e TIMEOUT 120 ENVIRONMENT "${help_env}")
    set_tests_properties(help_fit_ratio2_e2e PROPERTIES
                         LABELS e2e TIMEOUT 120 ENVIRONMENT "${help_env};QT_SCALE_FACTOR=2")
endif()
