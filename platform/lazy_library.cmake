# Libraries opened on first use, and the GIO functions the starts and the
# session call through that.
if(TARGET quaylet_platform)
    target_sources(quaylet_platform PRIVATE lazy_library.cpp gio_api.cpp)
endif()
