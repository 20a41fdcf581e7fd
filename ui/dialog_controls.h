#pragma once
// What Qt's controls need to behave as a dialog template's, private to the
// class library: the icon control, which shows an icon of the icon service;
// the group box, which frames its siblings (the controls it holds are not
// its children; the dialog follows its mnemonic); and the rule that keeps an
// edit box to one line.

#include "platform/icons/icons.h"

#include <QGroupBox>
#include <QValidator>
#include <QWidget>

namespace ui {

class IconView final : public QWidget {
public:
    explicit IconView(QWidget* parent);

    // Shows ICON drawn by ICONS (0: nothing); the handle shown before.
    platform::HICON SetIcon(const platform::Icons& icons, platform::HICON icon);
    platform::HICON Icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const platform::Icons* m_icons = nullptr;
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

// An edit box holds one line: text that arrives with a line break (CR, LF
// or CR LF), pasted, dropped, typed through an input method or set, is
// taken up to its first break. A line edit would keep the break and draw
// it as a blank, and the value could not be stored.
class SingleLineValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};

} // namespace ui
