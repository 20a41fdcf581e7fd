# The real dock's help window under Xvfb and openbox: used while a dialog is
# open and after it closes.
if(TARGET quaylet)
    add_test(NAME help_use_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/help_e2e.sh use)
    set_tests_properties(help_use_e2e PROPERTIES LABELS e2e TIMEOUT 120 ENVIRONMENT
        "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
endif()
