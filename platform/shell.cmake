# Program starting: the splitting rule and posix_spawn in the core, the GIO
# launches, the X11 minimized-start watch and the Linux shell above it.
target_sources(quaylet_core PRIVATE command_line.cpp spawn.cpp child_environment.cpp)
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE shell_linux.cpp gio_start.cpp minimize_watch_x11.cpp)
endif()
