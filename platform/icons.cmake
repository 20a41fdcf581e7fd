# The icon service: the Qt-free container parsers (.ico, PE, NE resources)
# and desktop-entry reading in the core, Qt's decoding and the handle table
# in the platform library.
target_sources(quaylet_core PRIVATE
    icon_bytes.cpp icon_image.cpp icon_group.cpp ico_file.cpp pe_resources.cpp png_chunks.cpp
    ne_resources.cpp icon_container.cpp icon_desktop_entry.cpp icon_formats.cpp icon_theme.cpp
    icon_theme_lookup.cpp key_file.cpp parallel_for.cpp xsettings.cpp)
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE icon_source_qt.cpp icons_qt.cpp icon_tool_qt.cpp
        xsettings_x11.cpp)
endif()
