# A probe program that opens the Edit Item, Icon, Sound and Preferences
# dialogs on the real X11 platform; `make screenshots` takes their pictures.
if(TARGET quaylet_app)
    add_executable(item_dialog_probe item_dialog_probe.cpp)
    target_link_libraries(item_dialog_probe PRIVATE quaylet_app quaylet_help_files)
endif()
