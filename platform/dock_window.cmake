# The services the dock window stands on: screen metrics, its X11 hints,
# the single-instance lock and dropped files (the uri-list reading is pure).
target_sources(quaylet_core PRIVATE single_instance.cpp drop.cpp)
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE screen.cpp x11_window.cpp drop_qt.cpp)
endif()
