# Qt-side helpers shared by the services: text conversion, window handles,
# message boxes, windows that never stay iconified.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE qt_text.cpp message_box_qt.cpp keep_restored.cpp)
endif()
