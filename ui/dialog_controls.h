#pragma once
// The two dialog controls Qt has no exact match for, private to the class
// library: the icon control, which shows an icon of the icon service, and
// the group box of a dialog template, which frames its siblings (the
// controls it holds are not its children; the dialog follows its mnemonic).

#include "platform/icons_qt.h"

#include <QGroupBox>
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

// Drawn as a template means it, in any style: an etched frame fills the
// rectangle, its top line through the middle of the caption, which stands
// CAPTION_INSET pixels in from the left corner. The template leaves the
// room for the caption above the controls it places inside.
class GroupBox final : public QGroupBox {
public:
    GroupBox(const QString& title, int captionInset, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_captionInset;
};

} // namespace ui
