/*
 * Gives assistive technology a view of buttons that a frame widget describes in a list but that
 * are not widgets of their own. Qt calls the installed factory for a FrameWidget and gets a
 * FrameAccessible, which creates one child interface per list entry when it is first asked for. A
 * child holds only its frame and an index, and fetches the list again for its name, rectangle and
 * focus. Qt's registry owns the children and the frame keeps their ids, so they have to be removed
 * through the registry, at the latest when the frame's interface is destroyed.
 */
#include "ui/frame_accessible.h"

#include "platform/text/text.h"
#include "ui/frame_widget.h"

#include <QAccessibleActionInterface>

namespace ui {

namespace {

// One accessible button of a frame: entry INDEX of its owner's list, read
// anew at each question, so it never speaks a stale name.
class ButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ButtonAccessible(FrameAccessible& frame, std::size_t index) : m_frame(frame), m_index(index) {}

    // The list can shrink after this interface was handed out; an index past its end then makes it
    // invalid.
    bool isValid() const override {
        const FrameWidget* widget = m_frame.Widget();
        return widget && m_index < widget->AccessibleButtons().size();
    }
    // There is no QObject behind a button, so Qt cannot find the interface through one; it is
    // registered explicitly and reached by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_frame.window(); }
    QAccessibleInterface* parent() const override { return &m_frame; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PushButton; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name)
            return {};
        const auto button = Button();
        return button ? platform::ToQString(button->name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const auto button = Button();
        if (!button)
            return {};
        const CRect& r = button->rect;
        // The entry's rectangle is relative to the frame widget, while accessibility asks for
        // screen coordinates. Button() returned a value, so Widget() is not null here.
        const QPoint topLeft = m_frame.Widget()->mapToGlobal(QPoint(r.left, r.top));
        return {topLeft, QSize(r.Width(), r.Height())};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const FrameWidget* widget = m_frame.Widget();
        state.invisible = !widget || !widget->isVisible();
        state.disabled = !widget || !widget->isEnabled();
        state.focusable = true;
        const auto button = Button();
        state.focused = button && button->focused;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast moves the pointer to the second base class. Returned as void*, a plain this
        // would have the caller read the wrong part of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A foreign action name or a button that is gone is ignored.
        if (name == pressAction() && isValid())
            m_frame.Widget()->PressAccessibleButton(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<AccessibleButton> Button() const {
        const FrameWidget* widget = m_frame.Widget();
        if (!widget)
            return std::nullopt;
        std::vector<AccessibleButton> buttons = widget->AccessibleButtons();
        if (m_index >= buttons.size())
            return std::nullopt;
        // The vector is local to this call, so moving the entry out leaves the frame's list as it
        // was.
        return std::move(buttons[m_index]);
    }

    FrameAccessible& m_frame;
    std::size_t m_index;
};

QAccessibleInterface* MakeFrameAccessible(const QString& /*className*/, QObject* object) {
    // Null for other objects tells Qt that this factory has no interface for them.
    if (auto* widget = dynamic_cast<FrameWidget*>(object))
        return new FrameAccessible(widget);
    return nullptr;
}

} // namespace

FrameAccessible::FrameAccessible(FrameWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Window) {}

FrameAccessible::~FrameAccessible() {
    // The children refer back to this object, so they must go before it does.
    DropChildrenFrom(0);
}

void FrameAccessible::InstallFactory() {
    // The comma expression yields true after installing, and the static runs it once however often
    // this is called.
    static const bool installed = (QAccessible::installFactory(MakeFrameAccessible), true);
    (void)installed;
}

// The factory passes only FrameWidgets, which makes the static cast valid. The result is null once
// the widget is gone, so callers test it.
FrameWidget* FrameAccessible::Widget() const {
    return static_cast<FrameWidget*>(widget());
}

int FrameAccessible::childCount() const {
    const FrameWidget* frame = Widget();
    return frame ? static_cast<int>(frame->AccessibleButtons().size()) : 0;
}

QAccessibleInterface* FrameAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // Interfaces are made in order up to the one asked for, keeping position and entry index
    // equal: child(2) on an empty list registers 0, 1 and 2. Later calls return the same ones.
    while (m_children.size() <= at) {
        auto* button = new ButtonAccessible(const_cast<FrameAccessible&>(*this), m_children.size());
        m_children.push_back(QAccessible::registerAccessibleInterface(button));
    }
    return QAccessible::accessibleInterface(m_children[at]);
}

// Searches only the children made so far and creates none.
int FrameAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (QAccessible::accessibleInterface(m_children[i]) == child)
            return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* FrameAccessible::childAt(int x, int y) const {
    // Takes screen coordinates, as rect() gives them. Where buttons overlap, the first in the list
    // wins.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* button = child(i); button->rect().contains(x, y))
            return button;
    return nullptr;
}

// Unlike child(), this creates nothing: null means that the button's interface was not asked for
// yet.
QAccessibleInterface* FrameAccessible::SeenChild(std::size_t index) const {
    return index < m_children.size() ? QAccessible::accessibleInterface(m_children[index])
                                     : nullptr;
}

void FrameAccessible::DropChildrenFrom(std::size_t count) {
    // Removing from the back leaves the remaining positions matching their entries. Deleting
    // through the registry destroys the interface and frees its id together.
    while (m_children.size() > count) {
        QAccessible::deleteAccessibleInterface(m_children.back());
        m_children.pop_back();
    }
}

} // namespace ui
