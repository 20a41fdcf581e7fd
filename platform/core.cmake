# The Windows directory and the name resolver shared by starts and icons.
target_sources(quaylet_core PRIVATE windows_dir.cpp file_resolver.cpp)
