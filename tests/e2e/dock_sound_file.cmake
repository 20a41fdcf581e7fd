# The real dock with a FIFO as an item's sound: it still answers clicks,
# and the Sound chooser's Play leaves the chooser answering.
if(TARGET quaylet)
    add_test(NAME dock_sound_file_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_sound_file_e2e.sh)
    set_tests_properties(dock_sound_file_e2e PROPERTIES LABELS e2e TIMEOUT 60
        ENVIRONMENT "QUAYLET=$<TARGET_FILE:quaylet>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>")
endif()
