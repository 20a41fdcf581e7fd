// CModalDialog on the offscreen platform: every template laid out in the
// chosen font with no clipped text and no overlapping controls, text kept
// byte for byte, the keyboard (Tab order, Enter, Escape, mnemonics, arrow
// keys in radio groups) and the notifications a dialog map binds.
#include "dialog_test_support.h"
#include "dialogs/dialog_conventions.h"
#include "platform/screen/screen_qt.h"
#include "platform/text/text.h"
#include "ui/dialog_font.h"
#include "ui/modal_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using dialogtest::Control;
using dialogtest::WhenModal;

// A dialog of any template that records its notifications and lets the
// test call its members while it runs.
class TestDlg final : public CModalDialog {
public:
    explicit TestDlg(res::DialogId id) : CModalDialog(id, nullptr) {}

    int Run(std::function<void(TestDlg&, QDialog*)> drive) {
        WhenModal<QDialog>([this, drive](QDialog* d) { drive(*this, d); });
        return DoModal();
    }

    void OnEditChange() { seen.push_back("change"); }
    void OnEditKillFocus() { seen.push_back("killfocus"); }
    void OnSingleClick() { seen.push_back("single"); }

    std::vector<std::string> seen;

protected:
    const ui::DialogMap& GetDialogMap() const override;
};

using Map = ui::DialogMapOf<TestDlg>;
constexpr Map::Row kRows[] = {
    Map::Change(res::kPrefsOffset, &TestDlg::OnEditChange),
    Map::KillFocus(res::kPrefsOffset, &TestDlg::OnEditKillFocus),
    Map::Command(res::kPrefsSingleClick, &TestDlg::OnSingleClick),
};
const Map kMap{kRows};
const ui::DialogMap& TestDlg::GetDialogMap() const {
    return kMap;
}

void Key(QDialog* d, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
    QTest::keyClick(d->windowHandle(), key, modifiers);
}

int FocusedId() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toInt() : 0;
}

// Whether the text of control C, shown by WIDGET, fits it: measured by the
// widget's own size hints where Qt has them.
bool Fits(const res::DialogControl& c, QWidget* widget, const ui::DialogUnits& units) {
    const QRect box = widget->geometry();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->heightForWidth(box.width()) <= box.height() &&
               label->fontMetrics()
                       .boundingRect(QRect(0, 0, box.width(), 1 << 20), Qt::TextWordWrap,
                                     ui::VisibleText(c.text))
                       .width() <= box.width();
    // Qt's hint for their height keeps room for a focus frame outside the
    // text; the line and the indicator must fit.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        return widget->sizeHint().width() <= box.width() &&
               ui::TextFits(c, c.text, widget->font(), units, *widget->style());
    if (qobject_cast<QGroupBox*>(widget))
        return widget->minimumSizeHint().width() <= box.width();
    return ui::TextFits(c, c.text, widget->font(), units, *widget->style());
}

TEST(DialogLayout, EveryTemplateFitsItsTextsWithoutOverlapsInsideTheDialog) {
    const ui::DialogFont& font = ui::ChooseDialogFont();
    EXPECT_GE(font.font.pointSizeF(), 8.0);
    for (const res::DialogTemplate& t : res::DialogTemplates()) {
        SCOPED_TRACE(static_cast<int>(t.id));
        TestDlg dialog(t.id);
        dialog.Run([&](TestDlg&, QDialog* d) {
            EXPECT_EQ(d->font(), font.font);
            EXPECT_EQ(d->size(), font.units.ToPixels(t.rect).size());
            for (const res::DialogControl& c : t.controls) {
                QWidget* widget = Control<QWidget>(d, c.id);
                ASSERT_NE(widget, nullptr) << c.id;
                EXPECT_TRUE(d->rect().contains(widget->geometry())) << c.id;
                EXPECT_TRUE(Fits(c, widget, font.units))
                    << c.id << " " << c.text << " in " << widget->width() << "x" << widget->height()
                    << " needs " << widget->sizeHint().width() << "x"
                    << widget->sizeHint().height();
                for (const res::DialogControl& other : t.controls) {
                    if (&other <= &c)
                        continue;
                    const QRect a = widget->geometry();
                    const QRect b = Control<QWidget>(d, other.id)->geometry();
                    if (!a.intersects(b))
                        continue;
                    // Only a group box may hold another control, and whole.
                    const bool contained =
                        (c.kind == res::ControlKind::kGroupBox && a.contains(b)) ||
                        (other.kind == res::ControlKind::kGroupBox && b.contains(a));
                    EXPECT_TRUE(contained) << c.id << " overlaps " << other.id;
                }
            }
            d->reject();
        });
    }
    // Texts set when a dialog opens fit as well.
    TestDlg about(res::DialogId::kAbout);
    about.Run([&](TestDlg& dlg, QDialog* d) {
        dlg.SetDlgItemText(res::kAboutVersion, "Version 4.00 - 7/15/92");
        const res::DialogControl& control = *res::FindDialogControl(
            *res::FindDialogTemplate(res::DialogId::kAbout), res::kAboutVersion);
        auto* label = Control<QLabel>(d, res::kAboutVersion);
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        EXPECT_TRUE(ui::TextFits(control, "Version 4.00 - 7/15/92", label->font(), font.units,
                                 *label->style()));
        d->reject();
    });
}

// Where the pixels of IMAGE along a line from FROM in steps of STEP first
// differ from the background colour, and where that run of other pixels
// ends: a frame line crossed from outside to inside; -1 when there is none.
std::pair<int, int> LineCrossed(const QImage& image, QRgb background, QPoint from, QPoint step) {
    const auto along = [&](QPoint p) { return step.x() != 0 ? p.x() : p.y(); };
    QPoint at = from;
    while (image.rect().contains(at) && image.pixel(at) == background)
        at += step;
    if (!image.rect().contains(at))
        return {-1, -1};
    const int start = along(at);
    while (image.rect().contains(at) && image.pixel(at) != background)
        at += step;
    return {start, image.rect().contains(at) ? along(at) : -1};
}

// Whether every pixel of IMAGE in AREA has one colour: no line crosses it.
bool Blank(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != image.pixel(area.topLeft()))
                return false;
        }
    }
    return true;
}

// Restores the application's style when it goes.
class StyleScope final {
public:
    explicit StyleScope(const QString& name) : m_previous(QApplication::style()->name()) {
        QApplication::setStyle(name);
    }
    ~StyleScope() { QApplication::setStyle(m_previous); }

private:
    QString m_previous;
};

// A group box fills its template rectangle with its frame, whose top line
// runs through the middle of the caption, and every control it holds lies
// in the frame's inner area, below the caption's line, crossed by nothing
// the box draws; in either of the styles the dialogs are shown in.
TEST(DialogLayout, GroupBoxesFrameWhatTheyHoldAndNothingCrossesThem) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        const StyleScope style(styleName);
        const ui::DialogFont& font = ui::ChooseDialogFont();
        for (const res::DialogTemplate& t : res::DialogTemplates()) {
            TestDlg dialog(t.id);
            dialog.Run([&](TestDlg&, QDialog* d) {
                for (const res::DialogControl& g : t.controls) {
                    if (g.kind != res::ControlKind::kGroupBox)
                        continue;
                    SCOPED_TRACE(std::string(styleName) + " " + std::to_string(g.id));
                    auto* box = Control<QWidget>(d, g.id);
                    const QRect rect = font.units.ToPixels(g.rect);
                    EXPECT_EQ(box->geometry(), rect);
                    const QImage image = box->grab().toImage();
                    const int ratio = qRound(image.devicePixelRatio());
                    const int w = image.width(), h = image.height();
                    // The frame's lines, crossed from outside in: the top and
                    // bottom ones right of the caption, the sides half way
                    // down. The corner above the frame shows the background.
                    const QRgb background = image.pixel(0, 0);
                    const int column = w - 4 * ratio;
                    const auto [top, innerTop] =
                        LineCrossed(image, background, {column, 0}, {0, 1});
                    const auto [bottom, innerBottom] =
                        LineCrossed(image, background, {column, h - 1}, {0, -1});
                    const int row = (top + bottom) / 2;
                    const auto [left, innerLeft] = LineCrossed(image, background, {0, row}, {1, 0});
                    const auto [right, innerRight] =
                        LineCrossed(image, background, {w - 1, row}, {-1, 0});
                    const int captionHeight = box->fontMetrics().height();
                    EXPECT_NEAR(top, captionHeight / 2 * ratio, ratio) << "caption middle";
                    EXPECT_EQ(bottom, h - 1);
                    EXPECT_EQ(left, 0);
                    EXPECT_EQ(right, w - 1);
                    const QRect inner(QPoint(innerLeft, innerTop), QPoint(innerRight, innerBottom));
                    const QRect caption(0, 0, rect.width(), captionHeight);
                    for (const res::DialogControl& c : t.controls) {
                        QWidget* widget = Control<QWidget>(d, c.id);
                        if (&c == &g || !rect.intersects(widget->geometry()))
                            continue;
                        const QRect held = widget->geometry().translated(-rect.topLeft());
                        const QRect pixels(held.topLeft() * ratio, held.size() * ratio);
                        EXPECT_TRUE(inner.contains(pixels))
                            << c.id << " at " << pixels.x() << "," << pixels.y() << " "
                            << pixels.width() << "x" << pixels.height() << " outside " << inner.x()
                            << "," << inner.y() << " " << inner.width() << "x" << inner.height();
                        EXPECT_FALSE(held.intersects(caption)) << c.id << " on the caption";
                        EXPECT_TRUE(Blank(image, pixels.intersected(image.rect())))
                            << c.id << " crossed";
                    }
                }
                d->reject();
            });
        }
    }
}

TEST(DialogLayout, CaptionWithOrWithoutSystemMenu) {
    for (const auto& [id, closeBox] :
         {std::pair{res::DialogId::kRun, true}, std::pair{res::DialogId::kParams, false}}) {
        TestDlg dialog(id);
        Qt::WindowFlags flags;
        QString caption;
        dialog.Run([&](TestDlg&, QDialog* d) {
            flags = d->windowFlags();
            caption = d->windowTitle();
            d->reject();
        });
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), closeBox);
        EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), closeBox);
        EXPECT_EQ(caption, platform::ToQString(res::FindDialogTemplate(id)->caption));
    }
}

TEST(DialogText, EditBoxesGiveBackEveryByteOfAnyLength) {
    const std::string cases[] = {
        "plain",
        "caf\xc3\xa9 \xe2\x82\xac",               // UTF-8
        "caf\xe9 \xff\xfe \x80 tail",             // not UTF-8: Latin-1 from a Windows file
        std::string(40000, 'x') + "\xe9" + "end", // past any line edit limit
        "",
    };
    TestDlg dialog(res::DialogId::kRun);
    dialog.Run([&](TestDlg& dlg, QDialog* d) {
        for (const std::string& text : cases) {
            dlg.SetDlgItemText(res::kRunCommandLine, text);
            EXPECT_EQ(dlg.GetDlgItemText(res::kRunCommandLine), text);
        }
        // Typed text comes back as UTF-8, after what was there.
        dlg.SetDlgItemText(res::kRunCommandLine, "\xff");
        Control<QLineEdit>(d, res::kRunCommandLine)->end(false);
        QTest::sendKeyEvent(QTest::Click, Control<QLineEdit>(d, res::kRunCommandLine),
                            Qt::Key_Eacute, QString::fromUtf8("\xc3\xa9"), {});
        EXPECT_EQ(dlg.GetDlgItemText(res::kRunCommandLine), "\xff\xc3\xa9");
        dlg.SetDlgItemText(res::kRunMinimized, "Run &Small");
        EXPECT_EQ(dlg.GetDlgItemText(res::kRunMinimized), "Run &Small");
        d->reject();
    });
}

TEST(DialogKeys, TabFollowsTheTemplateAndEnterPressesTheFocusedOrDefaultButton) {
    TestDlg dialog(res::DialogId::kRun);
    std::vector<int> order;
    const int result = dialog.Run([&](TestDlg& dlg, QDialog* d) {
        dlg.SetDlgItemText(res::kRunCommandLine, "x");
        ASSERT_TRUE(QTest::qWaitForWindowActive(d->windowHandle()));
        order.push_back(FocusedId());
        for (int i = 0; i < 6; ++i) {
            Key(d, Qt::Key_Tab);
            order.push_back(FocusedId());
        }
        // Tab has come round to the line again; Cancel gets Enter when focused.
        Key(d, Qt::Key_Backtab);
        Key(d, Qt::Key_Backtab);
        Key(d, Qt::Key_Return);
    });
    const std::vector<int> expected = {res::kRunCommandLine, res::kRunMinimized, res::kRunBrowse,
                                       res::kIdOk,           res::kIdCancel,     res::kRunHelp,
                                       res::kRunCommandLine};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(result, platform::IDCANCEL);
}

TEST(DialogKeys, MnemonicsOfLabelsAndGroupBoxesMoveToTheNextControl) {
    TestDlg run(res::DialogId::kRun);
    int afterLabel = 0, afterCheckBox = 0;
    unsigned minimized = 0;
    run.Run([&](TestDlg& dlg, QDialog* d) {
        Control<QWidget>(d, res::kRunHelp)->setFocus();
        Key(d, Qt::Key_C, Qt::AltModifier); // "&Command Line:"
        afterLabel = FocusedId();
        Key(d, Qt::Key_M, Qt::AltModifier); // "Run &Minimized", toggled at once
        minimized = dlg.IsDlgButtonChecked(res::kRunMinimized);
        afterCheckBox = FocusedId();
        d->reject();
    });
    EXPECT_EQ(afterLabel, res::kRunCommandLine);
    EXPECT_EQ(minimized, BST_CHECKED);
    EXPECT_EQ(afterCheckBox, res::kRunMinimized);

    // A group box leads to its radio group's checked button, the first
    // when none is checked.
    struct Case {
        Qt::Key letter;
        int checked; // 0: none
        int focused;
    };
    const Case cases[] = {
        {Qt::Key_B, 0, res::kPrefsSingleClick}, // "&Button Activation"
        {Qt::Key_B, res::kPrefsDoubleClick, res::kPrefsDoubleClick},
        {Qt::Key_A, res::kPrefsLeft, res::kPrefsLeft}, // "Dock &Alignment": Right, Left
        {Qt::Key_A, 0, res::kPrefsRight},
        {Qt::Key_S, 0, res::kPrefsSizeList}, // "Button &Size"
    };
    for (const Case& c : cases) {
        TestDlg prefs(res::DialogId::kPrefs);
        int afterGroup = 0;
        prefs.Run([&](TestDlg& dlg, QDialog* d) {
            if (c.checked)
                dlg.CheckDlgButton(c.checked, BST_CHECKED);
            Key(d, c.letter, Qt::AltModifier);
            afterGroup = FocusedId();
            d->reject();
        });
        EXPECT_EQ(afterGroup, c.focused) << c.checked;
    }
}

TEST(DialogButtons, RadioButtonsAreExclusiveWithinTheirTemplateGroup) {
    TestDlg dialog(res::DialogId::kPrefs);
    dialog.Run([&](TestDlg& dlg, QDialog* d) {
        dlg.CheckRadioButton(res::kPrefsSingleClick, res::kPrefsDoubleClick,
                             res::kPrefsDoubleClick);
        dlg.CheckRadioButton(res::kPrefsDropReplaces, res::kPrefsDropParams, res::kPrefsDropParams);
        auto* single = Control<QRadioButton>(d, res::kPrefsSingleClick);
        QTest::mouseClick(single, Qt::LeftButton, {}, QPoint(4, single->height() / 2));
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsSingleClick), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsDoubleClick), BST_UNCHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsDropParams), BST_CHECKED);
        // An arrow key moves to the next button of the group and checks it.
        Key(d, Qt::Key_Down);
        EXPECT_EQ(FocusedId(), res::kPrefsDoubleClick);
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsDoubleClick), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsSingleClick), BST_UNCHECKED);
        Key(d, Qt::Key_Down); // and wraps round within the group
        EXPECT_EQ(FocusedId(), res::kPrefsSingleClick);
        dlg.CheckDlgButton(res::kPrefsKeepInFront, BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(res::kPrefsKeepInFront), BST_CHECKED);
        d->reject();
    });
    const std::vector<std::string> clicks = {"single", "single"};
    EXPECT_EQ(dialog.seen, clicks);
}

TEST(DialogNotifications, EditChangeAndFocusLossListRowsAndSelection) {
    TestDlg dialog(res::DialogId::kPrefs);
    dialog.Run([&](TestDlg& dlg, QDialog* d) {
        dlg.SetDlgItemText(res::kPrefsOffset, "12");
        QTest::keyClicks(Control<QLineEdit>(d, res::kPrefsOffset), "3");
        Control<QWidget>(d, res::kPrefsOffset)->setFocus();
        Control<QWidget>(d, res::kIdOk)->setFocus();

        CDialogItem* list = dlg.GetDlgItem(res::kPrefsSizeList);
        for (const char* row : {"Small", "Medium", "Large"})
            list->AddString(row);
        EXPECT_EQ(list->GetCount(), 3);
        EXPECT_EQ(list->GetCurSel(), LB_ERR);
        EXPECT_EQ(list->SetCurSel(1), 1);
        EXPECT_EQ(list->GetCurSel(), 1);
        EXPECT_EQ(list->SetCurSel(3), LB_ERR);
        EXPECT_EQ(list->GetText(2), "Large");
        auto* widget = Control<QListWidget>(d, res::kPrefsSizeList);
        const QRect row = widget->visualItemRect(widget->item(2));
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(list->GetCurSel(), 2);
        d->reject();
    });
    const std::vector<std::string> expected = {"change", "change", "killfocus"};
    EXPECT_EQ(dialog.seen, expected);
}

TEST(DialogPlacement, CentresTheOuterRectangleHalvingTowardZero) {
    const platform::QtScreen screen;
    const platform::ScreenArea origin = screen.PrimaryScreenArea();
    const int width = origin.width;
    const int height = origin.height;
    struct Case {
        int cx, cy; // outer size
        int x, y;   // expected place on the screen
    };
    const Case cases[] = {
        {width - 140, height - 101, 70, 50},
        {width + 5, height + 1, -2, 0}, // -5 / 2 is -2 and -1 / 2 is 0, not -3 and -1
        {width + 6, height + 3, -3, -1},
    };
    for (const Case& c : cases) {
        TestDlg dialog(res::DialogId::kAbout);
        CRect placed;
        dialog.Run([&](TestDlg& dlg, QDialog* d) {
            dlg.SetWindowPos(ZOrder::kTop, 0, 0, c.cx, c.cy, SWP_NOMOVE);
            dialogs::CenterDialog(dlg, screen);
            placed = dlg.GetWindowRect();
            d->reject();
        });
        EXPECT_EQ(placed.Width(), c.cx);
        EXPECT_EQ(placed.Height(), c.cy);
        EXPECT_EQ(placed.left, origin.x + c.x) << c.cx;
        EXPECT_EQ(placed.top, origin.y + c.y) << c.cy;
    }
}

TEST(DialogControls, EnableAndShowAnswerTheStateBefore) {
    TestDlg dialog(res::DialogId::kParams);
    dialog.Run([&](TestDlg& dlg, QDialog* d) {
        CDialogItem* help = dlg.GetDlgItem(res::kParamsHelp);
        EXPECT_FALSE(help->IsWindowVisible());
        EXPECT_FALSE(help->IsWindowEnabled());
        EXPECT_TRUE(help->EnableWindow(true));         // was disabled
        EXPECT_FALSE(help->ShowWindow(SW_SHOWNORMAL)); // was hidden
        EXPECT_TRUE(Control<QWidget>(d, res::kParamsHelp)->isVisible());
        EXPECT_EQ(dlg.GetDlgItem(999), nullptr);
        EXPECT_FALSE(dlg.EnableWindow(false));
        EXPECT_FALSE(d->isEnabled());
        dlg.EnableWindow(true);
        dlg.EndDialog(42);
    });
}

} // namespace
