#include "ui/dialog_widget.h"

#include "platform/text/text.h"
#include "platform/window/frame_extents.h"
#include "platform/window/keep_restored.h"
#include "platform/window/owner_activation.h"
#include "ui/dialog_controls.h"
#include "ui/modal_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <limits>

namespace ui {
namespace {

using K = res::ControlKind;

bool IsStatic(K kind) {
    return kind == K::kStaticLeft || kind == K::kStaticCenter || kind == K::kStaticRight;
}

Qt::Alignment StaticAlignment(K kind) {
    switch (kind) {
    case K::kStaticCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case K::kStaticRight:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// Decided by kind alone: a hidden or disabled control, or one that is no tab stop, still counts
// here. Callers that care test those states themselves.
bool TakesFocus(K kind) {
    return !IsStatic(kind) && kind != K::kGroupBox && kind != K::kIcon;
}

// A "&&" pair is stepped over whole; otherwise its second "&" would be read as marking the next
// letter. "A&&B" has no mnemonic, "&&&X" has one, and an "&" at the end marks nothing.
bool HasMnemonic(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return true;
            ++i;
        }
    }
    return false;
}

} // namespace

// The entries keep pointers to the template's controls and the dialog keeps a reference to the
// template, so the template must outlive this widget.
DialogWidget::DialogWidget(CModalDialog& owner, const res::DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent), m_owner(owner), m_template(dialog), m_font(ChooseDialogFont()) {
    // CustomizeWindowHint switches off Qt's default title bar buttons, so the system menu and
    // close box appear only where they are added below.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog.frame == res::DialogFrame::kCaptionSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowModality(Qt::ApplicationModal);
    platform::KeepRestored(*this);
    platform::ReturnActivationToOwner(*this);
    setObjectName(QString::number(static_cast<int>(dialog.id)));
    setFont(m_font.font);
    setWindowTitle(platform::ToQString(dialog.caption));
    const QRect client = m_font.units.ToPixels(dialog.rect);
    setFixedSize(client.size());
    move(client.topLeft());

    m_entries.reserve(dialog.controls.size());
    for (const res::DialogControl& control : dialog.controls) {
        QWidget* widget = MakeControl(control);
        widget->setObjectName(QString::number(control.id));
        widget->setFont(m_font.font);
        QRect area = m_font.units.ToPixels(control.rect);
        // No control is made smaller than what it must show.
        area.setSize(area.size().expandedTo(widget->minimumSize()));
        widget->setGeometry(area);
        widget->setVisible(!(control.style & res::kHidden));
        widget->setEnabled(!(control.style & res::kDisabled));
        // Without the tab stop style a control can still be focused by mouse or by code, but Tab
        // passes it by.
        if (TakesFocus(control.kind))
            widget->setFocusPolicy((control.style & res::kTabStop) ? Qt::StrongFocus
                                                                   : Qt::ClickFocus);
        else
            widget->setFocusPolicy(Qt::NoFocus);
        widget->installEventFilter(this);
        // The entry must be in the list before Connect runs, which takes the last index as this
        // control's. The initial text was set before any signal was connected, so it sends no
        // EN_CHANGE.
        m_entries.push_back({&control, widget, std::make_unique<CDialogItem>(*this, control.id)});
        Connect(control, widget);
    }
    // Group boxes are drawn under the controls they frame.
    for (const Entry& entry : m_entries) {
        if (entry.control->kind == K::kGroupBox)
            entry.widget->lower();
    }
    // Done after the loop because a label's buddy is a control further down the list.
    SetLabelBuddies();
    SetTabOrder();
}

// Defined here because destroying the entries needs CDialogItem complete, and the header only
// declares it.
DialogWidget::~DialogWidget() = default;

// Each widget is a child of the dialog, which deletes it. The entries hold plain pointers.
QWidget* DialogWidget::MakeControl(const res::DialogControl& control) {
    const QString text = platform::ToQString(control.text);
    switch (control.kind) {
    case K::kPushButton:
    case K::kDefPushButton: {
        auto* button = new QPushButton(text, this);
        // As on Windows, a focused push button is what Enter presses; the
        // default button otherwise.
        button->setAutoDefault(true);
        button->setDefault(control.kind == K::kDefPushButton);
        return button;
    }
    case K::kEdit: {
        auto* edit = new QLineEdit(text, this);
        edit->setFrame(control.style & res::kBorder);
        // No length limit until the dialog sets one (LimitText): a long path
        // is taken whole.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setValidator(new SingleLineValidator(edit));
        return edit;
    }
    case K::kStaticLeft:
    case K::kStaticCenter:
    case K::kStaticRight: {
        // QLabel draws "&" literally while it has no buddy, so a text without a mnemonic is
        // reduced first: "R && D" becomes "R & D". A text with a mnemonic keeps its marks for
        // SetLabelBuddies.
        auto* label =
            new QLabel(HasMnemonic(control.text) ? text : VisibleText(control.text), this);
        label->setAlignment(StaticAlignment(control.kind));
        label->setWordWrap(true);
        return label;
    }
    case K::kIcon:
        return new IconView(this);
    case K::kGroupBox:
        return new GroupBox(text, m_font.units.baseX, this);
    case K::kAutoCheckBox:
        return new QCheckBox(text, this);
    case K::kAutoRadioButton: {
        auto* radio = new QRadioButton(text, this);
        // Groups follow the template, not Qt's siblings.
        radio->setAutoExclusive(false);
        return radio;
    }
    case K::kListBox: {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFrameShape((control.style & res::kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
        list->setVerticalScrollBarPolicy((control.style & res::kVScroll) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
        return list;
    }
    }
    // A kind not handled above still gets a widget, so that list positions keep matching the
    // template.
    return new QWidget(this);
}

// Radio buttons are tested first because they are QAbstractButtons too. They pass their list
// index, which ClickRadio needs to find the group; the others pass the id. The clicked signal does
// not fire on setChecked, so checking a button by code sends no notification, while textChanged
// also fires when code sets the text.
void DialogWidget::Connect(const res::DialogControl& control, QWidget* widget) {
    const std::uint16_t id = control.id;
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        const std::size_t index = m_entries.size() - 1;
        connect(radio, &QRadioButton::clicked, this, [this, index] { ClickRadio(index); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, id] { Notify(BN_CLICKED, id); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, id] { Notify(EN_CHANGE, id); });
    }
}

// A "&" on a label names the control that follows it; a group box's is
// followed when it is pressed (MnemonicTarget).
void DialogWidget::SetLabelBuddies() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(m_entries[i].widget);
        const std::size_t next = NextFocusable(i);
        if (label && HasMnemonic(m_entries[i].control->text) && next < m_entries.size())
            label->setBuddy(m_entries[next].widget);
    }
}

void DialogWidget::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.widget->focusPolicy() == Qt::NoFocus)
            continue;
        // Each call links one pair, so the chain follows template order.
        if (previous)
            QWidget::setTabOrder(previous, entry.widget);
        previous = entry.widget;
    }
}

std::size_t DialogWidget::NextFocusable(std::size_t index) const {
    std::size_t i = index + 1;
    while (i < m_entries.size() && !TakesFocus(m_entries[i].control->kind))
        ++i;
    return i;
}

QWidget* DialogWidget::MnemonicTarget(std::size_t index) const {
    const std::size_t next = NextFocusable(index);
    if (next == m_entries.size())
        return nullptr;
    // The focus goes to the checked button wherever it stands in the group. With none checked, the
    // control right after the group box gets it.
    if (qobject_cast<QRadioButton*>(m_entries[next].widget)) {
        for (std::size_t i = GroupStart(next); i < GroupEnd(next); ++i) {
            auto* radio = qobject_cast<QRadioButton*>(m_entries[i].widget);
            if (radio && radio->isChecked())
                return radio;
        }
    }
    return m_entries[next].widget;
}

bool DialogWidget::TakeMnemonic(std::size_t index, const QShortcutEvent& shortcut) {
    // The event is used up even when no control follows the group box.
    if (m_entries[index].control->kind == K::kGroupBox) {
        if (QWidget* target = MnemonicTarget(index))
            target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    auto* button = qobject_cast<QAbstractButton*>(m_entries[index].widget);
    // Among controls that share a letter Qt moves the focus at each press.
    if (!button || shortcut.isAmbiguous() || !button->isEnabled())
        return false;
    // The focus moves before the click, so an edit box that loses it sends EN_KILLFOCUS ahead of
    // the button's BN_CLICKED. A push button is clicked without taking the focus.
    if (button->isCheckable())
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

void DialogWidget::TakeFocusFrom(QWidget* control) {
    // With no control focused the keys go to the dialog itself.
    if (focusWidget() == control)
        control->clearFocus();
}

// Returns the number of entries when the widget is null or not one of the controls. FocusedItem
// and eventFilter rely on that for "not ours".
std::size_t DialogWidget::IndexOf(const QWidget* widget) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].widget == widget)
            return i;
    }
    return m_entries.size();
}

// Where several controls share an id, the first in template order is found; Item and the text
// functions follow the same rule.
QWidget* DialogWidget::Control(std::uint16_t id) const {
    for (const Entry& entry : m_entries) {
        if (entry.control->id == id)
            return entry.widget;
    }
    return nullptr;
}

CDialogItem* DialogWidget::Item(std::uint16_t id) {
    for (Entry& entry : m_entries) {
        if (entry.control->id == id)
            return entry.item.get();
    }
    return nullptr;
}

CDialogItem* DialogWidget::FocusedItem() {
    const std::size_t index = IndexOf(focusWidget());
    return index < m_entries.size() ? m_entries[index].item.get() : nullptr;
}

// Mnemonic marks are part of the returned text. An unknown id, an icon or a list box gives an
// empty string.
std::string DialogWidget::ControlText(std::uint16_t id) const {
    QWidget* widget = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return platform::FromQString(edit->text());
    if (auto* label = qobject_cast<QLabel*>(widget))
        return platform::FromQString(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return platform::FromQString(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return platform::FromQString(group->title());
    return {};
}

void DialogWidget::SetControlText(std::uint16_t id, std::string_view text) {
    QWidget* widget = Control(id);
    const QString qtext = platform::ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // A text that differs sends EN_CHANGE before this call returns, so a handler that sets
        // text here runs nested.
        edit->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The same choice as in MakeControl: marks stay only if a buddy makes QLabel interpret
        // them.
        label->setText(label->buddy() ? qtext : VisibleText(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(qtext);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(qtext);
    }
}

void DialogWidget::CreateNative() {
    // Asking for the id forces the native window into being; until then windowHandle() may be
    // null. The frame is requested before its margins are read, since the margins depend on it.
    winId();
    platform::AskForDialogFrame(*windowHandle(),
                                m_template.frame == res::DialogFrame::kCaptionSystemMenu);
    m_frame = platform::FrameMarginsBeforeShow(*windowHandle());
}

QRect DialogWidget::OuterRect() const {
    // With the client area at (100, 100) and margins of 4 left and 24 on top, the outer corner
    // before the first show is (96, 76). MoveOuterTo then finds an inset of (4, 24), and moving to
    // (50, 50) puts the client area at (54, 74).
    if (isVisible())
        return frameGeometry();
    // Qt knows the frame only once the window manager has put it on.
    return geometry().marginsAdded(m_frame);
}

void DialogWidget::MoveOuterTo(QPoint topLeft) {
    // Places the window itself, inside the frame: before the first show Qt
    // knows no frame and would put the window where the frame belongs.
    const QPoint inset = geometry().topLeft() - OuterRect().topLeft();
    setGeometry(QRect(topLeft + inset, size()));
}

void DialogWidget::FocusFirstTabStop() {
    for (const Entry& entry : m_entries) {
        // isHidden is asked rather than isVisible, because no child counts as visible until the
        // dialog itself is shown.
        if ((entry.control->style & res::kTabStop) && entry.widget->isEnabled() &&
            !entry.widget->isHidden() && entry.widget->focusPolicy() != Qt::NoFocus) {
            entry.widget->setFocus(Qt::TabFocusReason);
            // As the dialog manager does, an edit box that gets the first
            // focus has its text selected, so typing replaces it.
            if (auto* edit = qobject_cast<QLineEdit*>(entry.widget))
                edit->selectAll();
            return;
        }
    }
}

int DialogWidget::Run() {
    // The dialog may have been ended before the loop starts; exec would then open it again. The
    // value of exec is ignored in favour of the one End stored.
    if (!m_ended)
        exec();
    return m_result;
}

void DialogWidget::End(int result) {
    // The state is stored before done, which hides the dialog and lets exec return.
    m_ended = true;
    m_result = result;
    done(result);
}

// QDialog::reject is not called, so the dialog closes only if handling the Cancel command leads to
// End.
void DialogWidget::reject() {
    // Escape and the frame's close box are Cancel, as on Windows.
    Notify(BN_CLICKED, res::kIdCancel);
}

void DialogWidget::Notify(Notification notification, std::uint16_t id) {
    m_owner.Notify(notification, id);
}

// A group runs from a control that starts one up to the next that does.
std::size_t DialogWidget::GroupStart(std::size_t index) const {
    // The first control starts a group even without the style. With starts at 0, 3 and 6, index 4
    // gives start 3 and end 6, the end being exclusive.
    while (index > 0 && !(m_entries[index].control->style & res::kGroup))
        --index;
    return index;
}

std::size_t DialogWidget::GroupEnd(std::size_t index) const {
    ++index;
    while (index < m_entries.size() && !(m_entries[index].control->style & res::kGroup))
        ++index;
    return index;
}

// With Qt's exclusivity off, clicking a checked radio button unchecks it; the loop checks it again
// and clears the rest of its group. setChecked emits no clicked signal, so this does not recurse.
// The owner is told last and sees the final state.
void DialogWidget::ClickRadio(std::size_t index) {
    for (std::size_t i = GroupStart(index); i < GroupEnd(index); ++i) {
        if (auto* radio = qobject_cast<QRadioButton*>(m_entries[i].widget))
            radio->setChecked(i == index);
    }
    Notify(BN_CLICKED, m_entries[index].control->id);
}

bool DialogWidget::MoveInGroup(std::size_t index, bool forward) {
    const std::size_t first = GroupStart(index);
    const std::size_t count = GroupEnd(index) - first;
    for (std::size_t step = 1; step < count; ++step) {
        // Walks the group as a ring without returning to the start. In a group of four from index
        // 3, stepping back from 3 gives 3 + (0 + 3) % 4 = 6, and stepping forward from 6 gives 3 +
        // (3 + 1) % 4 = 3. Adding count - step instead of subtracting keeps the unsigned value
        // from wrapping below zero.
        const std::size_t i = first + (index - first + (forward ? step : count - step)) % count;
        QWidget* widget = m_entries[i].widget;
        if (!TakesFocus(m_entries[i].control->kind) || !widget->isEnabled() || widget->isHidden())
            continue;
        widget->setFocus(Qt::OtherFocusReason);
        // Arriving at a radio button also selects it and notifies the owner; other controls only
        // get the focus.
        if (qobject_cast<QRadioButton*>(widget))
            ClickRadio(i);
        return true;
    }
    return false;
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const std::size_t index = IndexOf(widget);
    if (index == m_entries.size())
        return QDialog::eventFilter(watched, event);
    // The event is only observed and still reaches the edit box. Losing the focus because the
    // window is deactivated counts too.
    if (qobject_cast<QLineEdit*>(widget) && event->type() == QEvent::FocusOut) {
        Notify(EN_KILLFOCUS, m_entries[index].control->id);
    } else if (event->type() == QEvent::Shortcut &&
               TakeMnemonic(index, *static_cast<QShortcutEvent*>(event))) {
        return true;
    } else if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractButton*>(widget)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return MoveInGroup(index, false);
        case Qt::Key_Down:
        case Qt::Key_Right:
            return MoveInGroup(index, true);
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
