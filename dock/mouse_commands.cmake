# The dock's mouse buttons, popup menus and menu commands: the decisions in
# the core, the handlers in the program's library.
target_sources(quaylet_core PRIVATE activation.cpp)
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE mouse.cpp commands.cpp)
endif()
