# CModalDialog: dialogs built from res/'s templates, over Qt Widgets.
target_sources(quaylet_ui PRIVATE
    modal_dialog.cpp dialog_widget.cpp dialog_controls.cpp dialog_font.cpp)
