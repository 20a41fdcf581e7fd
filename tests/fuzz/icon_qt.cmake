# The icon service's Qt side over any bytes as an icon file: the decoding
# the dock does, offscreen. The fuzz build has no platform library, so the
# target takes the two sources of that decoding and Qt itself.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
quaylet_fuzz_target(icon_qt icon_qt_fuzz.cpp ${PROJECT_SOURCE_DIR}/platform/icon_source_qt.cpp
                    ${PROJECT_SOURCE_DIR}/platform/image_reader_qt.cpp)
target_link_libraries(fuzz_icon_qt PRIVATE Qt6::Gui)
