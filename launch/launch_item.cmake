# Starting a dock item from its button or its menu, part of the program's
# library.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE launch_item.cpp)
endif()
