# Files dropped on the dock on the offscreen platform, as real Qt drop
# events: every path with its parameter text, the prompt, replace mode and
# what it writes.
if(TARGET quaylet_app)
    quaylet_test(dock_drop_test gui SOURCES dock_drop_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    # A prompt left open by a failing check would wait for input forever.
    set_tests_properties(dock_drop_test PROPERTIES TIMEOUT 60)
endif()
