# Long random sessions of dock operations on the offscreen platform, each
# step checked against a model of quaylet.ini, on a 640 x 3000 screen so
# that both the screen and the 50-item limit refuse additions. Under the
# sanitizer build LeakSanitizer checks the session for leaks at exit. The
# second session has outside editors and quaylet-profile saving beside it.
if(TARGET quaylet_app)
    quaylet_test(soak_session_test gui SOURCES soak_session_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    target_compile_definitions(soak_session_test PRIVATE
        QUAYLET_PROFILE_TOOL="$<TARGET_FILE:quaylet-profile>")
    add_dependencies(soak_session_test quaylet-profile)
    # The screen is set on top of the helper's environment, which also
    # carries the sanitizer build's options.
    set_tests_properties(soak_session_test PROPERTIES TIMEOUT 120 ENVIRONMENT_MODIFICATION
        "QT_QPA_PLATFORM=set:offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/tall_screen.json")
endif()
# The dock over hostile quaylet.ini files and the fuzz corpora's icon files.
if(TARGET quaylet_app)
    quaylet_test(hostile_config_test gui SOURCES hostile_config_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    target_compile_definitions(hostile_config_test PRIVATE
        QUAYLET_FUZZ_CORPUS="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus")
    set_tests_properties(hostile_config_test PROPERTIES TIMEOUT 120 ENVIRONMENT_MODIFICATION
        "QT_QPA_PLATFORM=set:offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/small_screen.json")
endif()
