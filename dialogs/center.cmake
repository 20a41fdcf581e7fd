# The centring arithmetic every dialog uses; no Qt.
target_sources(quaylet_core PRIVATE center_dialog.cpp)
