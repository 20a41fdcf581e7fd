/*
 * Runs a dialog template as a modal Qt dialog and translates calls that name a control by id into
 * operations on the Qt widgets. DoModal keeps the widget on its own stack and m_widget points to
 * it only during that call, so the CModalDialog methods test the pointer first and otherwise do
 * nothing or give an empty answer. Notifications enter through Notify, which asks the dialog map
 * before falling back to OnOK or OnCancel; those end the modal loop through EndDialog. CDialogItem
 * looks its widget up by id on each call.
 */
#include "ui/modal_dialog.h"

#include "platform/text/text.h"
#include "platform/window/widget_handle.h"
#include "ui/dialog_controls.h"
#include "ui/dialog_widget.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <limits>

namespace {

const ui::DialogMapOf<CModalDialog> kNoRows{{}};

QListWidget* ListBox(ui::DialogWidget* dialog, std::uint16_t id) {
    return qobject_cast<QListWidget*>(dialog->Control(id));
}

} // namespace

// ---- CDialogItem

bool CDialogItem::EnableWindow(bool enable) {
    QWidget* widget = m_dialog->Control(m_id);
    const bool wasDisabled = !widget->isEnabled();
    if (!enable)
        m_dialog->TakeFocusFrom(widget);
    widget->setEnabled(enable);
    return wasDisabled;
}

bool CDialogItem::ShowWindow(int showCmd) {
    QWidget* widget = m_dialog->Control(m_id);
    // isHidden reads the control's own state. isVisible would be false for each control until the
    // dialog itself shows, and so give wrong answers during OnInitDialog.
    const bool wasVisible = !widget->isHidden();
    if (showCmd == SW_HIDE)
        m_dialog->TakeFocusFrom(widget);
    widget->setVisible(showCmd != SW_HIDE);
    return wasVisible;
}

bool CDialogItem::IsWindowEnabled() const {
    return m_dialog->Control(m_id)->isEnabled();
}

bool CDialogItem::IsWindowVisible() const {
    return !m_dialog->Control(m_id)->isHidden();
}

platform::HICON CDialogItem::SetIcon(const platform::Icons& icons, platform::HICON icon) {
    auto* view = dynamic_cast<ui::IconView*>(m_dialog->Control(m_id));
    if (!view)
        return platform::kNoIcon;
    return view->SetIcon(icons, icon);
}

void CDialogItem::LimitText(std::size_t maxChars) {
    // Qt takes an int here, so a larger limit is clamped rather than converted to a negative one.
    // Controls that are not line edits are left alone.
    if (auto* edit = qobject_cast<QLineEdit*>(m_dialog->Control(m_id)))
        edit->setMaxLength(
            static_cast<int>(std::min<std::size_t>(maxChars, std::numeric_limits<int>::max())));
}

int CDialogItem::AddString(std::string_view text) {
    QListWidget* list = ListBox(m_dialog, m_id);
    if (!list)
        return LB_ERR;
    list->addItem(platform::ToQString(text));
    return list->count() - 1;
}

int CDialogItem::GetCount() const {
    QListWidget* list = ListBox(m_dialog, m_id);
    return list ? list->count() : LB_ERR;
}

std::string CDialogItem::GetText(int index) const {
    QListWidget* list = ListBox(m_dialog, m_id);
    if (!list || index < 0 || index >= list->count())
        return {};
    return platform::FromQString(list->item(index)->text());
}

int CDialogItem::GetCurSel() const {
    QListWidget* list = ListBox(m_dialog, m_id);
    if (!list)
        return LB_ERR;
    // The selection is asked, not the current row: after clearSelection Qt can still have a
    // current row although nothing is selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CDialogItem::SetCurSel(int index) {
    QListWidget* list = ListBox(m_dialog, m_id);
    // With three entries, index 3 is refused and the selection stays; index -1 clears it. Both
    // answer LB_ERR, so that value alone does not mean failure.
    if (!list || index >= list->count())
        return LB_ERR;
    if (index < 0) {
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

// ---- CModalDialog

CModalDialog::CModalDialog(res::DialogId templateId, platform::HWND owner)
    : m_template(res::FindDialogTemplate(templateId)), m_owner(owner) {}

CModalDialog::~CModalDialog() = default;

const ui::DialogMap& CModalDialog::GetDialogMap() const {
    return kNoRows;
}

int CModalDialog::DoModal() {
    // An unknown template or a second call while the dialog is already running gives -1.
    if (!m_template || m_widget)
        return -1;
    ui::DialogWidget widget(*this, *m_template, platform::ToWidget(m_owner));
    m_widget = &widget;
    // The native window first, so that the dialog can place its frame
    // before it shows.
    widget.CreateNative();
    // False from OnInitDialog means the focus stays where that method left it.
    if (OnInitDialog())
        widget.FocusFirstTabStop();
    const int result = widget.Run();
    // OnDestroy runs while m_widget is still set, so an override can still read the controls. The
    // pointer must be cleared before the widget goes out of scope, or later calls would use a dead
    // object.
    OnDestroy();
    m_widget = nullptr;
    return result;
}

// Also works from OnInitDialog: Run then returns the result without entering the loop.
void CModalDialog::EndDialog(int result) {
    if (m_widget)
        m_widget->End(result);
}

bool CModalDialog::OnInitDialog() {
    return true;
}

void CModalDialog::OnOK() {
    EndDialog(res::kIdOk);
}

void CModalDialog::OnCancel() {
    EndDialog(res::kIdCancel);
}

void CModalDialog::OnDestroy() {}

void CModalDialog::Notify(Notification notification, std::uint16_t id) {
    // A click that the map handles skips the default, so a map row for OK must itself call OnOK or
    // EndDialog to close the dialog.
    if (GetDialogMap().Dispatch(*this, id, notification) || notification != BN_CLICKED)
        return;
    if (id == res::kIdOk)
        OnOK();
    else if (id == res::kIdCancel)
        OnCancel();
}

platform::HWND CModalDialog::GetSafeHwnd() const {
    return platform::ToHwnd(m_widget);
}

void CModalDialog::SetWindowText(std::string_view text) {
    if (m_widget)
        m_widget->setWindowTitle(platform::ToQString(text));
}

CRect CModalDialog::GetWindowRect() const {
    if (!m_widget)
        return {};
    const QRect frame = m_widget->OuterRect();
    // Right and bottom are computed because QRect::right() is one less: left 10 and width 200 give
    // 209 there, but 210 here.
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
}

bool CModalDialog::SetWindowPos(ZOrder insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    if (!m_widget)
        return false;
    // For example, an outer size of 210x130 around contents of 200x100 means a frame of 10x30, so
    // a request for 310x230 fixes the contents at 300x200.
    if (!(flags & SWP_NOSIZE)) {
        // CX and CY are the outer size; the frame keeps its own.
        const QSize frame = m_widget->OuterRect().size() - m_widget->geometry().size();
        m_widget->setFixedSize(QSize(cx, cy) - frame);
    }
    if (!(flags & SWP_NOMOVE))
        m_widget->MoveOuterTo(QPoint(x, y));
    if (!(flags & SWP_NOZORDER) && insertAfter == ZOrder::kTop)
        m_widget->raise();
    return true;
}

bool CModalDialog::EnableWindow(bool enable) {
    if (!m_widget)
        return false;
    const bool wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable);
    return wasDisabled;
}

void CModalDialog::SetActiveWindow() {
    if (!m_widget)
        return;
    m_widget->raise();
    m_widget->activateWindow();
}

CDialogItem* CModalDialog::GetDlgItem(int id) {
    return m_widget ? m_widget->Item(static_cast<std::uint16_t>(id)) : nullptr;
}

CDialogItem* CModalDialog::GetFocus() {
    return m_widget ? m_widget->FocusedItem() : nullptr;
}

std::string CModalDialog::GetDlgItemText(int id) const {
    return m_widget ? m_widget->ControlText(static_cast<std::uint16_t>(id)) : std::string();
}

void CModalDialog::SetDlgItemText(int id, std::string_view text) {
    if (m_widget)
        m_widget->SetControlText(static_cast<std::uint16_t>(id), text);
}

void CModalDialog::CheckDlgButton(int id, unsigned check) {
    if (!m_widget)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget->Control(id)))
        button->setChecked(check == BST_CHECKED);
}

unsigned CModalDialog::IsDlgButtonChecked(int id) const {
    if (!m_widget)
        return BST_UNCHECKED;
    // An id without a button, or with no control at all, reads as unchecked.
    auto* button = qobject_cast<QAbstractButton*>(m_widget->Control(id));
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CModalDialog::CheckRadioButton(int first, int last, int check) {
    // Both ends are included and the ids must be consecutive: first 10, last 12 and check 11
    // switch 10 off, 11 on and 12 off.
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}
