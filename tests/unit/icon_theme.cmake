# Finding the user's icon theme: settings files, XSETTINGS, installed themes.
quaylet_test(icon_theme_test unit SOURCES icon_theme_test.cpp LIBS quaylet_core profile_test_support)
