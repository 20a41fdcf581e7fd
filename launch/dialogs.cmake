# The Run dialog and the parameter prompt, over the class library.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE run_dlg.cpp params_dlg.cpp)
endif()
