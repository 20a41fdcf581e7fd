# The Edit Item dialog with its Icon and Sound choosers, and the
# Preferences dialog.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE edit_item_dlg.cpp icon_dlg.cpp sound_dlg.cpp prefs_dlg.cpp)
endif()
