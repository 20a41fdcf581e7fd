# The centring rule of dialogs and message boxes; no Qt.
target_sources(quaylet_core PRIVATE screen_center.cpp)
