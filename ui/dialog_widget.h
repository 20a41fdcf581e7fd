#pragma once
// The Qt dialog behind a CModalDialog, private to the class library: it
// makes one widget per control of the template, in tab order, named by the
// control's id (tests find them so), and is the one place where the
// controls' signals and keys become notifications to the dialog's map.

#include "platform/icons/icons.h"
#include "res/dialogs.h"
#include "ui/dialog_font.h"
#include "ui/dialog_map.h"

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDialogItem;
class CModalDialog;
class QShortcutEvent;

namespace ui {

class DialogWidget final : public QDialog {
public:
    DialogWidget(CModalDialog& owner, const res::DialogTemplate& dialog, QWidget* parent);
    ~DialogWidget() override;

    // The control ID, null when there is none.
    QWidget* Control(std::uint16_t id) const;
    CDialogItem* Item(std::uint16_t id);
    // The control that holds the dialog's focus, null when none does.
    CDialogItem* FocusedItem();

    std::string ControlText(std::uint16_t id) const;
    void SetControlText(std::uint16_t id, std::string_view text);

    // Makes the native window, asks for the template's frame and learns
    // the size it will get.
    void CreateNative();
    // The outer rectangle, frame included, in screen pixels; before the
    // dialog shows, the frame the window manager announced.
    QRect OuterRect() const;
    // Moves the outer rectangle's top-left corner to TOP_LEFT.
    void MoveOuterTo(QPoint topLeft);

    // Gives the focus to the first tab stop that is enabled and visible.
    void FocusFirstTabStop();
    // Before CONTROL is disabled or hidden: when it holds the focus, no
    // control keeps it, as the dialog manager leaves it, so that Enter
    // stays with the default button. Qt would hand it on to the next
    // control, maybe a push button that Enter then presses.
    void TakeFocusFrom(QWidget* control);

    // Runs the modal loop unless the dialog ended already; the result.
    int Run();
    void End(int result);

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        const res::DialogControl* control;
        QWidget* widget;
        std::unique_ptr<CDialogItem> item;
    };

    QWidget* MakeControl(const res::DialogControl& control);
    void Connect(const res::DialogControl& control, QWidget* widget);
    void SetLabelBuddies();
    void SetTabOrder();
    void Notify(Notification notification, std::uint16_t id);
    // The index of the control after INDEX in tab order that takes the
    // focus; the number of controls when there is none.
    std::size_t NextFocusable(std::size_t index) const;
    // Where the mnemonic of group box INDEX leads: the control after it or,
    // when that is a radio button, the checked button of its group.
    QWidget* MnemonicTarget(std::size_t index) const;
    // A mnemonic takes effect at once, as the dialog manager's does: a
    // group box's moves the focus (MnemonicTarget), a button's clicks it,
    // and a check box or radio button takes the focus too. Qt would click
    // a moment later, after the keys typed next. False: Qt's own handling.
    bool TakeMnemonic(std::size_t index, const QShortcutEvent& shortcut);
    // Moves the focus inside the group of control INDEX, as arrow keys do.
    bool MoveInGroup(std::size_t index, bool forward);
    void ClickRadio(std::size_t index);
    std::size_t GroupStart(std::size_t index) const;
    std::size_t GroupEnd(std::size_t index) const;
    std::size_t IndexOf(const QWidget* widget) const;

    CModalDialog& m_owner;
    const res::DialogTemplate& m_template;
    const DialogFont& m_font;
    std::vector<Entry> m_entries;
    QMargins m_frame; // before the first show
    bool m_ended = false;
    int m_result = 0;
};

} // namespace ui
