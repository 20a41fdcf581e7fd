# The loader of libraries opened on first use, and the services' behaviour
# when SDL or GIO is missing (dlopen wrapped at link time).
if(TARGET quaylet_platform)
    quaylet_test(lazy_library_test unit SOURCES lazy_library_test.cpp LIBS quaylet_platform)
    target_link_options(lazy_library_test PRIVATE -Wl,--wrap=dlopen)
endif()
