# The real dock read and pressed by an AT-SPI client on an accessibility bus
# of the test's own.
if(TARGET quaylet)
    add_test(NAME dock_atspi_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_atspi_e2e.sh)
    set_tests_properties(dock_atspi_e2e PROPERTIES LABELS e2e TIMEOUT 120
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
endif()
