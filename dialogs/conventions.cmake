# Centring a real dialog and the Browse convention, over the class library.
if(TARGET quaylet_app)
    target_sources(quaylet_app PRIVATE dialog_conventions.cpp)
endif()
