# Finding the user's icon theme (settings files, XSETTINGS, installed
# themes) and the icon files in it.
quaylet_test(icon_theme_test unit SOURCES icon_theme_test.cpp icon_theme_lookup_test.cpp
             LIBS quaylet_core profile_test_support)
