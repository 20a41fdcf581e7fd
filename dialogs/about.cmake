# The About box.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE about_dlg.cpp)
endif()
