# The dock's mouse buttons, popup menus and menu commands: the decisions in
# the core, the handlers in the program's library. The program links the
# help book's pages, which its help commands show.
target_sources(quaylet_core PRIVATE activation.cpp)
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE mouse.cpp commands.cpp)
endif()
if(TARGET quaylet AND TARGET quaylet_help_files)
    target_link_libraries(quaylet PRIVATE quaylet_help_files)
endif()
