#pragma once
// The two dialog controls Qt has no exact match for, private to the class
// library: the icon control, which shows an icon of the icon service, and a
// group box whose "&" mnemonic moves to the control that follows it (the
// controls it frames are its siblings, not its children).

#include "platform/icons_qt.h"

#include <QGroupBox>
#include <QPointer>
#include <QWidget>

namespace ui {

class IconView final : public QWidget {
public:
    explicit IconView(QWidget* parent);

    // Shows ICON drawn by ICONS (0: nothing); the handle shown before.
    platform::HICON SetIcon(const platform::QtIcons* icons, platform::HICON icon);
    platform::HICON Icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const platform::QtIcons* m_icons = nullptr;
    platform::HICON m_icon = platform::kNoIcon;
};

class MnemonicGroupBox final : public QGroupBox {
public:
    MnemonicGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}
    void SetTarget(QWidget* target) { m_target = target; }

protected:
    bool event(QEvent* event) override;

private:
    QPointer<QWidget> m_target;
};

} // namespace ui
