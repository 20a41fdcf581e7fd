# Installation and the Debian package, checked on the installed files: the
# tests install the build tree (and package it) as a user would. The package
# test installs and purges the package on this machine, so it runs only as
# root, one at a time, and skips otherwise.
if(TARGET quaylet)
    add_test(NAME dist_install_test
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dist_install_test.sh ${CMAKE_BINARY_DIR})
    add_test(NAME dist_package_test
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/dist_package_test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(dist_install_test dist_package_test PROPERTIES
                         LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
    set_tests_properties(dist_package_test PROPERTIES RESOURCE_LOCK dpkg)
endif()
