#pragma once
// What assistive technology (AT-SPI, through Qt's accessibility) sees of a
// frame window: the window, with one push button child for each of its
// owner's accessible buttons. The window's interface owns the children's
// interfaces; they read their name and place from the widget when asked.

#include <QAccessibleWidget>
#include <vector>

namespace ui {

class FrameWidget;

class FrameAccessible final : public QAccessibleWidget {
public:
    explicit FrameAccessible(FrameWidget* widget);
    ~FrameAccessible() override;

    // Makes FrameAccessible the interface of every frame widget.
    static void InstallFactory();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of child INDEX if assistive technology has seen it.
    QAccessibleInterface* SeenChild(std::size_t index) const;
    // Forgets the interfaces of children at COUNT and beyond, which are gone.
    void DropChildrenFrom(std::size_t count);

    FrameWidget* Widget() const;

private:
    mutable std::vector<QAccessible::Id> m_children;
};

} // namespace ui
