# The real dock's writes under faults: kill -9 at random moments of a
# session of item commands, kill -9 after each single write of a command
# (rename_kill), and a full disk or read-only Windows directory
# injected by a preloaded shim (write_faults).
if(TARGET quaylet)
    add_library(write_faults MODULE write_faults.c)
    target_link_libraries(write_faults PRIVATE ${CMAKE_DL_LIBS})
    set_target_properties(write_faults PROPERTIES PREFIX "")
    add_library(rename_kill MODULE rename_kill.c)
    target_link_libraries(rename_kill PRIVATE ${CMAKE_DL_LIBS})
    set_target_properties(rename_kill PROPERTIES PREFIX "")

    add_test(NAME dock_kill_e2e COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/dock_kill_e2e.sh)
    add_test(NAME dock_kill_writes_e2e COMMAND bash
        ${CMAKE_CURRENT_SOURCE_DIR}/dock_kill_writes_e2e.sh)
    add_test(NAME dock_faults_e2e COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dock_faults_e2e.sh)
    set_tests_properties(dock_kill_e2e PROPERTIES LABELS e2e TIMEOUT 300)
    set_tests_properties(dock_kill_writes_e2e dock_faults_e2e PROPERTIES LABELS e2e TIMEOUT 120)
    set_tests_properties(dock_kill_e2e dock_kill_writes_e2e dock_faults_e2e PROPERTIES ENVIRONMENT
        "QUAYLET=$<TARGET_FILE:quaylet>;QUAYLET_PROFILE=$<TARGET_FILE:quaylet-profile>;CLOSE_REQUEST=$<TARGET_FILE:x11_close_request>;WRITE_FAULTS=$<TARGET_FILE:write_faults>;RENAME_KILL=$<TARGET_FILE:rename_kill>")
endif()
