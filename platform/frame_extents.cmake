# The window manager's frame of a window before it shows, for centring dialogs.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE frame_extents_x11.cpp)
endif()
