# The profile engine's behaviour on real files, and the helpers its tests share.
add_library(profile_test_support STATIC profile_support.cpp outside_writer.cpp)
target_include_directories(profile_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
quaylet_test(profile_cases_test unit SOURCES profile_cases_test.cpp
             LIBS quaylet_core profile_test_support)
quaylet_test(profile_files_test unit SOURCES profile_files_test.cpp
             LIBS quaylet_core profile_test_support)
quaylet_test(checked_profile_test unit SOURCES checked_profile_test.cpp
             LIBS quaylet_core profile_test_support)
