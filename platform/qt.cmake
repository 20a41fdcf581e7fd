# Qt-side helpers shared by the services: text conversion, window handles,
# message boxes.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE qt_text.cpp message_box_qt.cpp)
endif()
