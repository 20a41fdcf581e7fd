#pragma once
// CModalDialog: a modal dialog built at run time from one of res/'s
// templates. It owns its Qt widget and the controls privately, converts the
// template's dialog units with the dialog font's metrics, and turns the
// controls' clicks and notifications into rows of the derived class's
// dialog map. Controls are reached by their template ids.

#include "platform/icons/icons.h"
#include "platform/window_handle.h"
#include "res/dialogs.h"
#include "ui/dialog_map.h"
#include "ui/frame_wnd.h"
#include "ui/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class DialogWidget;
}

// Check states of check boxes and radio buttons.
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;

// List box answers.
inline constexpr int LB_ERR = -1;

// One control of a running dialog, as GetDlgItem hands it out: owned by the
// dialog and valid while the dialog is open.
class CDialogItem final {
public:
    CDialogItem(ui::DialogWidget& dialog, std::uint16_t id) : m_dialog(&dialog), m_id(id) {}

    // Both answer the state before the call, as Windows does.
    bool EnableWindow(bool enable);
    bool ShowWindow(int showCmd);
    bool IsWindowEnabled() const;
    bool IsWindowVisible() const;

    // Icon controls (STM_SETICON): shows ICON of the icon service, 0 for
    // none; the handle shown before. The control does not own the handle.
    platform::HICON SetIcon(const platform::Icons& icons, platform::HICON icon);

    // Edit boxes (EM_LIMITTEXT): at most MAXCHARS characters, typed, pasted
    // or set; what is past them is left out. A box takes any length until
    // its dialog limits it.
    void LimitText(std::size_t maxChars);

    // List boxes: rows in the order added, selection counted from 0.
    int AddString(std::string_view text);
    int GetCount() const;
    std::string GetText(int index) const;
    // LB_ERR when nothing is selected.
    int GetCurSel() const;
    // Selects row INDEX (-1: none); LB_ERR for a row that is not there.
    int SetCurSel(int index);

private:
    ui::DialogWidget* m_dialog;
    std::uint16_t m_id;
};

class CModalDialog {
public:
    // The dialog of template TEMPLATE_ID, owned by OWNER (null: none).
    CModalDialog(res::DialogId templateId, platform::HWND owner);
    virtual ~CModalDialog();
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    // Builds the dialog, runs OnInitDialog, shows it and runs its modal loop
    // until EndDialog; the result given to EndDialog, -1 when the dialog
    // could not be built.
    int DoModal();
    // Ends the modal loop with RESULT once the current handler returns.
    void EndDialog(int result);

    // The dialog window while it is open, null otherwise.
    platform::HWND GetSafeHwnd() const;

    // The caption.
    void SetWindowText(std::string_view text);
    // The outer rectangle, caption and frame included, in screen pixels.
    CRect GetWindowRect() const;
    // Places the outer rectangle's top-left corner at (X, Y) and, without
    // SWP_NOSIZE, gives the dialog CX x CY; kTop raises it.
    bool SetWindowPos(ZOrder insertAfter, int x, int y, int cx, int cy, unsigned flags);
    // Enabled or disabled as a whole; the state before the call.
    bool EnableWindow(bool enable);
    // Raises the dialog and gives it the keyboard focus.
    void SetActiveWindow();

    // Null for an id the dialog has no control of.
    CDialogItem* GetDlgItem(int id);
    // The control that holds the keyboard focus; null when none does.
    CDialogItem* GetFocus();

    // The text of a control, whole and byte for byte as it was set (any
    // bytes, not only UTF-8); empty for a missing control.
    std::string GetDlgItemText(int id) const;
    // Sets the text; for an edit box this is a change (EN_CHANGE).
    void SetDlgItemText(int id, std::string_view text);

    // Check boxes and radio buttons; setting a state sends no click.
    void CheckDlgButton(int id, unsigned check);
    unsigned IsDlgButtonChecked(int id) const;
    // Checks CHECK and unchecks every other button from FIRST to LAST.
    void CheckRadioButton(int first, int last, int check);

protected:
    // After the controls are made and before the dialog shows. True gives
    // the focus to the first control that takes it.
    virtual bool OnInitDialog();
    // The default button and Enter: EndDialog(IDOK).
    virtual void OnOK();
    // Cancel, Escape and the system menu's Close: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // After the modal loop, while the controls still exist: the dialog
    // releases what it showed in them.
    virtual void OnDestroy();
    // The map of the most derived class; the base has no rows.
    virtual const ui::DialogMap& GetDialogMap() const;

private:
    friend class ui::DialogWidget;

    // A click or notification of control ID, through the map or by default.
    void Notify(Notification notification, std::uint16_t id);

    const res::DialogTemplate* m_template;
    platform::HWND m_owner;
    ui::DialogWidget* m_widget = nullptr; // owned while DoModal runs
};
