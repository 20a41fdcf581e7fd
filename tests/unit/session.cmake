if(TARGET quaylet_platform)
    quaylet_test(session_test unit SOURCES session_test.cpp LIBS quaylet_platform PkgConfig::GIO
                 profile_test_support)
endif()
