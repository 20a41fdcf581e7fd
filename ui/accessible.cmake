# The frame window's parts as assistive technology sees them.
target_sources(quaylet_ui PRIVATE frame_accessible.cpp)
