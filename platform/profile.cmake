# The profile (INI) engine: the pure parser and editor, the file side, and the
# Profile implementation over real files.
target_sources(quaylet_core PRIVATE
    profile_values.cpp
    profile_document.cpp
    profile_path.cpp
    profile_file.cpp
    profile_lock.cpp
    extended_attributes.cpp
    ini_profile.cpp)
