if(TARGET quaylet_platform)
    quaylet_test(bitmaps_test unit SOURCES bitmaps_test.cpp LIBS quaylet_res_files Qt6::Gui)
endif()
