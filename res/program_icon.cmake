# The program icon, compiled into the program under :/quaylet/icons/: the
# drawing (icons/quaylet.svg) and its renders at 16, 32 and 48 pixels
# (icons/quaylet-16.png and so on, made from the drawing with Qt's SVG
# renderer whenever it changes).
if(TARGET quaylet_platform)
    qt_add_resources(quaylet_platform program_icon PREFIX /quaylet/icons BASE icons
        FILES icons/quaylet.svg icons/quaylet-16.png icons/quaylet-32.png icons/quaylet-48.png)
endif()
