# The dock's buttons as assistive technology sees them.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE accessible_buttons.cpp)
endif()
