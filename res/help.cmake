# The help book: its keyword index in the core, its pages compiled in as
# :/help/ by quaylet_help_files, an object library that the program and the
# GUI tests link beside quaylet_platform. Pictures are picked up from
# help/images/ when `make screenshots` has put them there.
target_sources(quaylet_core PRIVATE help_book.cpp)
if(TARGET quaylet_platform)
    file(GLOB quaylet_help_pages CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/help/*.html ${CMAKE_CURRENT_SOURCE_DIR}/help/*.css
         ${CMAKE_CURRENT_SOURCE_DIR}/help/images/*.png)
    add_library(quaylet_help_files OBJECT)
    target_link_libraries(quaylet_help_files PUBLIC Qt6::Core)
    qt_add_resources(quaylet_help_files quaylet_help PREFIX /help
                     BASE ${CMAKE_CURRENT_SOURCE_DIR}/help FILES ${quaylet_help_pages})
endif()
