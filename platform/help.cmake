# The help service: the program's side starts the help viewer and sends it
# the calls; the viewer's side shows them in a help window of Qt Widgets.
# The book it shows is the program's (res/help.cmake). The program finds an
# installed viewer where dist/ installs it, relative to its own directory.
target_sources(quaylet_core PRIVATE help_request.cpp)
if(TARGET quaylet_platform)
    include(GNUInstallDirs)
    file(RELATIVE_PATH viewer_from_bindir ${CMAKE_INSTALL_FULL_BINDIR}
         ${CMAKE_INSTALL_FULL_LIBEXECDIR}/quaylet)
    target_sources(quaylet_platform PRIVATE
        help_process.cpp help_qt.cpp help_window.cpp help_viewer_qt.cpp)
    set_source_files_properties(help_process.cpp TARGET_DIRECTORY quaylet_platform PROPERTIES
        COMPILE_DEFINITIONS QUAYLET_HELP_VIEWER_FROM_BINDIR="${viewer_from_bindir}")
endif()
