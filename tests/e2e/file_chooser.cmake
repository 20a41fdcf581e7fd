# The real dock's file chooser under Xvfb and openbox: it fits a laptop
# screen at ratio 2, frame included.
if(TARGET quaylet)
    add_test(NAME chooser_fit_ratio2_e2e
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/chooser_fit_e2e.sh 1280x800x24)
    set_tests_properties(chooser_fit_ratio2_e2e PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;QT_SCALE_FACTOR=2")
endif()
