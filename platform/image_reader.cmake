# Decoding images of a known format without Qt's plugin probe, for the icon
# service and the class library's bitmaps.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE image_reader_qt.cpp)
endif()
