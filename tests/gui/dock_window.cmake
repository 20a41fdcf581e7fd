# The dock window on the offscreen platform: start-up and shutdown, the
# exit command, the menus, and its paint compared pixel by pixel at device
# pixel ratios 1 and 2.
if(TARGET quaylet_app)
    add_library(dock_test_support OBJECT dock_test_support.cpp)
    target_link_libraries(dock_test_support PUBLIC quaylet_app profile_test_support GTest::gtest
                          Qt6::Widgets Qt6::Test)
    quaylet_test(dock_startup_test gui SOURCES dock_startup_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    quaylet_test(dock_paint_test gui SOURCES dock_paint_test.cpp
                 LIBS dock_test_support quaylet_res_files)
    add_test(NAME dock_paint_test_hidpi COMMAND dock_paint_test)
    set_tests_properties(dock_paint_test_hidpi PROPERTIES LABELS gui
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
endif()
if(TARGET quaylet_ui)
    quaylet_test(frame_wnd_test gui SOURCES frame_wnd_test.cpp LIBS dock_test_support)
endif()
