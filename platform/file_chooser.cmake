# The file-open chooser: the filter rules in the core, the chooser over
# QFileDialog in the platform library.
target_sources(quaylet_core PRIVATE file_filter.cpp)
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE file_chooser_qt.cpp)
endif()
