# The help service: WinHelp over a help window of Qt Widgets. The book it
# shows is the program's (res/help.cmake).
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE help_qt.cpp help_window.cpp)
endif()
