// Files dropped on the dock on the offscreen platform, as real Qt drop
// events with a text/uri-list: the logo button starts the first file, an
// item in parameter mode starts with the names after its parameters (or
// proposes them in its prompt), an item in replace mode takes the first
// name as its program and writes its line, as an item without a program
// does in either mode. No path plays a sound.

#include "dock_use_support.h"
#include "platform/text/text.h"
#include "res/dialogs.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

namespace docktest {
namespace {

using dialogtest::Control;
using dialogtest::WhenModal;

constexpr char kSoundOn[] = "Enable Sound Support=1\n";
// "Drop Files=0" puts the dock in replace mode. Preferences without that key, such as kSoundOn or
// an empty string, give parameter mode, as the tests below expect.
constexpr char kReplace[] = "Enable Sound Support=1\nDrop Files=0\n";
// The fields are icon file, icon index, program, parameters, directory, sound file, prompt flag
// and the number handed to the start, closed by "~". Here there is no icon file, no sound and no
// prompt.
constexpr char kFirstLine[] = ",-1,/bin/first,,,,0,1~";

// The file URL of PATH, as a file manager writes it.
std::string UrlOf(const std::string& path) {
    // The encoded form turns a blank into %20 and a line break into %0A, so a name that holds a
    // line break still takes up one line of the URI list.
    return QUrl::fromLocalFile(platform::ToQString(path)).toEncoded().toStdString();
}

// Each entry ends in CR LF, the line ending of text/uri-list, the last one included.
std::string UriList(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths)
        list += UrlOf(path) + "\r\n";
    return list;
}

class DockDrop : public DockUse {
protected:
    // Drags URILIST onto the dock's window and drops it at client row Y, as
    // the window system does; whether the dock took the drag.
    bool Drop(int y, const std::string& uriList) {
        // The events go to the QWindow and not to the widget, so Qt's own dispatch finds the drop
        // target as it would for a real drag.
        QWindow* window = Window();
        // Both events keep only a pointer to this object, so it has to outlive them. sendEvent
        // returns after the event is handled, which makes a local one enough.
        QMimeData mime;
        mime.setData("text/uri-list", QByteArray::fromStdString(uriList));
        // The dock is one column of kSize squares, so Y alone picks the button: y / kSize is 0 for
        // the logo and n + 1 for m_items[n].
        const QPoint at(kSize / 2, y);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
        // The answer comes from the drag enter alone. The drop is sent even after a refused enter,
        // so a caller that gets false has also tried the drop itself.
        return enter.isAccepted();
    }
};

TEST_F(DockDrop, OnTheLogoButtonOnlyTheFirstFileStartsByItselfWithoutSound) {
    CDockWnd& dock = MakeDock(kSoundOn, {"/i.ico,0,/bin/editor,-x,/work,/s/ding.wav,0,7~"});
    EXPECT_TRUE(WidgetOf(dock)->acceptDrops());
    const std::vector<std::string> files = {dir / "first file.txt", dir / "b", dir / "c"};
    // kSize - 1 is the last pixel row of the logo button; one row further down would hit the item,
    // whose program, sound and number 7 must play no part here.
    ASSERT_TRUE(Drop(kSize - 1, UriList(files)));
    const auto starts = recorder.Calls("start");
    // The recorder keeps sounds and starts in one list, so a total of one call also rules out a
    // sound.
    ASSERT_EQ(recorder.calls.size(), 1u);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].text, files[0]);
    EXPECT_EQ(starts[0].params, "");
    EXPECT_EQ(starts[0].dir, "");
    EXPECT_EQ(starts[0].number, 1);
    EXPECT_EQ(starts[0].owner, dock.GetSafeHwnd());
    EXPECT_EQ(dock.m_nCurItem, -1);
}

TEST_F(DockDrop, OnAnItemInParameterModeTheNamesFollowItsParameters) {
    struct Case {
        const char* name;
        std::string params;
        std::vector<std::string> files;
        std::string expected;
    };
    // Each name is 1103 characters long. "-x" with a blank and a gives 1106; a blank and b would
    // make 2210, past the limit of 2047. "/d/c" would still fit with 1111, but the first name that
    // doesn't fit ends the list.
    const std::string a = "/d/" + std::string(1100, 'a'), b = "/d/" + std::string(1100, 'b');
    const std::string fits = "/d/" + std::string(2047 - 4 - 3, 'f');
    const Case cases[] = {
        {"two files after -x", "-x", {"/d/one", "/d/two"}, "-x /d/one /d/two"},
        {"no parameters: one blank, then the name", "", {"/d/one"}, " /d/one"},
        {"a name with blanks or quotes comes quoted",
         "",
         {"/d/my file", "/d/say \"hi\""},
         " \"/d/my file\" \"/d/say \"\"hi\"\"\""},
        {"a name with a line break goes as it is", "", {"/d/two\nlines"}, " /d/two\nlines"},
        {"2047 characters exactly", "-x", {fits}, "-x " + fits},
        {"names past 2047 characters are left out, a short one after them too",
         "-x",
         {a, b, "/d/c"},
         "-x " + a},
    };
    for (const Case& c : cases) {
        // The loop never clears the recorder, so the count of one call below relies on each new
        // dock starting with an empty record. The tested item comes second so that a wrong index
        // would start /bin/first.
        CDockWnd& dock = MakeDock(
            kSoundOn, {kFirstLine, ",-1,/bin/viewer," + c.params + ",/work,/s/ding.wav,0,7~"});
        const std::string before = dir.Read("quaylet.ini");
        ASSERT_TRUE(Drop(2 * kSize + 10, UriList(c.files))) << c.name;
        ASSERT_EQ(recorder.calls.size(), 1u) << c.name << ": one start and no sound";
        const test_support::Recorder::Call& start = recorder.calls[0];
        EXPECT_EQ(start.what, "start") << c.name;
        EXPECT_EQ(start.text, "/bin/viewer") << c.name;
        EXPECT_EQ(start.params, c.expected) << c.name;
        EXPECT_LE(start.params.size(), 2047u) << c.name;
        EXPECT_EQ(start.dir, "/work") << c.name;
        EXPECT_EQ(start.number, 7) << c.name;
        EXPECT_EQ(start.owner, dock.GetSafeHwnd()) << c.name;
        EXPECT_EQ(dock.m_nCurItem, 1) << c.name;
        // The combined text is for this one start only: neither the item nor the ini file may keep
        // the dropped names, or they would pile up with each drop.
        EXPECT_EQ(dock.m_itemList.m_items[1]->m_strParams, c.params) << c.name;
        EXPECT_EQ(dir.Read("quaylet.ini"), before) << c.name;
    }
}

TEST_F(DockDrop, TheItemsPromptShowsTheCombinedTextAndTheStoredParametersReturn) {
    for (const bool ok : {true, false}) {
        CDockWnd& dock =
            MakeDock(kSoundOn, {kFirstLine, "/i.ico,0,/bin/viewer,-x,/work,/s/ding.wav,1,1~"});
        const std::string before = dir.Read("quaylet.ini");
        std::string caption, proposed, storedMeanwhile;
        // The handler has to be in place before Drop, because the prompt is modal and the drop
        // event doesn't return until it is closed.
        WhenModal<QDialog>([&](QDialog* d) {
            caption = d->windowTitle().toStdString();
            proposed = platform::FromQString(Control<QLineEdit>(d, res::kParamsEdit)->text());
            QTest::mouseClick(Control<QPushButton>(d, ok ? res::kIdOk : res::kIdCancel),
                              Qt::LeftButton);
        });
        ASSERT_TRUE(Drop(2 * kSize, UriList({"/d/one", "/d/a b"})));
        EXPECT_EQ(caption, "/bin/viewer");
        EXPECT_EQ(proposed, "-x /d/one \"/d/a b\"");
        // The item names a sound and sound is switched on, so a call here would show that the drop
        // had gone the way of an ordinary click.
        EXPECT_TRUE(recorder.Calls("sound").empty()) << "ok " << ok;
        const auto starts = recorder.Calls("start");
        ASSERT_EQ(starts.size(), ok ? 1u : 0u);
        if (ok) {
            EXPECT_EQ(starts[0].params, "-x /d/one \"/d/a b\"");
            EXPECT_NE(starts[0].owner, dock.GetSafeHwnd()); // the prompt's own
        }
        // The stored "-x" has to be back after Cancel as well as after OK.
        EXPECT_EQ(dock.m_itemList.m_items[1]->m_strParams, "-x") << "ok " << ok;
        EXPECT_EQ(dir.Read("quaylet.ini"), before) << "ok " << ok;
    }
}

TEST_F(DockDrop, AFailedStartIsReportedOverTheDock) {
    // Row 0 is on the logo, where the dropped file itself is started; row kSize is the first row
    // of the item, where /missing is. Both ways must report the failure alike.
    for (const int y : {0, kSize}) {
        CDockWnd& dock = MakeDock("", {"/i.ico,0,/missing,,,,0,1~"});
        recorder.result = platform::kErrorFileNotFound;
        std::string text, caption;
        const QWidget* owner = nullptr;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text().toStdString();
            caption = box->windowTitle().toStdString();
            owner = box->parentWidget();
            box->buttons().front()->click();
        });
        ASSERT_TRUE(Drop(y, UriList({"/d/gone"})));
        EXPECT_EQ(text, "File was not found.") << y;
        EXPECT_EQ(caption, "Quaylet") << y;
        EXPECT_EQ(owner, WidgetOf(dock)) << y;
    }
}

TEST_F(DockDrop, InReplaceModeTheFirstFileBecomesTheProgramAndItsLineIsWritten) {
    // The dropped file is itself an image, so once it is program and icon file in one, the change
    // can be seen as a colour on the button. The blank in its name must reach the ini file
    // unquoted.
    const std::string icon = WriteIconFile(dir, "red icon.png", qRgb(255, 0, 0), 0);
    const std::string old = WriteIconFile(dir, "blue.png", qRgb(0, 0, 255), 0);
    const std::string line = old + ",0,/bin/old,-x,/work,/s/ding.wav,1,7~";
    CDockWnd& dock = MakeDock(kReplace, {kFirstLine, line, kFirstLine});
    // Only the middle item has an icon file, so one live handle is its blue icon. The same count
    // after the drop means that the red one took its place and didn't just join it.
    ASSERT_EQ(parts.icons.LiveHandles(), 1u);
    ASSERT_EQ(QColor(ScreenImageOf(dock).pixel(kSize / 2, 2 * kSize + kSize / 2)),
              QColor(0, 0, 255));

    ASSERT_TRUE(Drop(2 * kSize + kSize / 2, UriList({icon, dir / "second"})));
    EXPECT_TRUE(recorder.calls.empty()) << "nothing starts and nothing sounds";
    const CDockItem& item = *dock.m_itemList.m_items[1];
    EXPECT_EQ(item.m_strProgram, icon);
    EXPECT_EQ(item.m_strIconFile, icon);
    EXPECT_EQ(item.m_nIconIndex, 0);
    EXPECT_TRUE(item.m_hIcon);
    EXPECT_EQ(item.m_strSound, "/s/ding.wav");
    EXPECT_EQ(dock.m_nCurItem, 1);
    const std::string ini = dir.Read("quaylet.ini");
    // "Item #2" counts from one and is m_items[1]. Parameters and directory are emptied, the
    // prompt flag goes from 1 to 0 and the number from 7 to 1; only the sound survives from the
    // old line.
    EXPECT_NE(ini.find("Item #2=" + icon + ",0," + icon + ",,,/s/ding.wav,0,1~\n"),
              std::string::npos)
        << ini;
    EXPECT_NE(ini.find("Number Of Items=3\n"), std::string::npos) << ini;
    EXPECT_EQ(parts.icons.LiveHandles(), 1u) << "the old icon is released";

    // The dock is repainted by itself, the new icon on the button.
    const auto shownColour = [&] {
        return QColor(ScreenImageOf(dock).pixel(kSize / 2, 2 * kSize + kSize / 2));
    };
    // The repaint comes through the event loop, so the colour is polled until it turns red or the
    // wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownColour() == QColor(255, 0, 0); }))
        << shownColour().name().toStdString();
}

TEST_F(DockDrop, ReplacingTheItemOfAFreshDockWritesTheCountSoTheItemStays) {
    CDockWnd& dock = MakeDock(kReplace, {});
    // A comma and a "~" in the name, too, come back whole.
    ASSERT_TRUE(Drop(kSize + 1, UriList({"/d/a, b~.txt"})));
    EXPECT_EQ(dock.m_itemList.m_items[0]->m_strProgram, "/d/a, b~.txt");
    // The default of -1 tells a missing count from a stored one. Without the count, the next start
    // wouldn't know of the item even though its line is in the file.
    EXPECT_EQ(parts.profile.GetPrivateProfileInt("Main Dock", "Number Of Items", -1, "quaylet.ini"),
              1);
    // What the next start reads.
    CDockItemList next(parts.profile);
    // A second list on the same profile reads back what was written. The comma separates fields
    // and "~" ends a line, so this name would be cut short if it were stored without protection.
    next.LoadItems();
    ASSERT_EQ(next.m_nItems, 1);
    EXPECT_EQ(next.m_items[0]->m_strProgram, "/d/a, b~.txt");
}

TEST_F(DockDrop, AnItemWithoutAProgramTakesTheDropInEitherMode) {
    struct Case {
        const char* name;
        const char* prefs;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the empty button of a new dock, parameter mode", "", {}},
        {"the empty button of a new dock, replace mode", kReplace, {}},
        {"a stored item without a program, parameter mode",
         kSoundOn,
         {kFirstLine, "/i.ico,0,,-x,/work,/s/ding.wav,0,7~"}},
    };
    for (const Case& c : cases) {
        CDockWnd& dock = MakeDock(c.prefs, c.lines);
        // A dock without stored lines shows one empty item, on button 1; in the last case the item
        // without a program follows kFirstLine and so is on button 2.
        const int button = c.lines.empty() ? 1 : 2;
        ASSERT_TRUE(Drop(button * kSize + 1, UriList({"/bin/true", "/d/second"}))) << c.name;
        EXPECT_TRUE(recorder.calls.empty()) << c.name << ": nothing starts and nothing sounds";
        const CDockItem& item = *dock.m_itemList.m_items[button - 1];
        EXPECT_EQ(item.m_strProgram, "/bin/true") << c.name;
        // The stored "-x" of the last case goes too: the drop makes a new item and doesn't fill in
        // the missing program.
        EXPECT_EQ(item.m_strParams, "") << c.name;
        CDockItemList next(parts.profile);
        next.LoadItems();
        EXPECT_EQ(next.m_nItems, button) << c.name;
        // EXPECT_EQ lets the test go on after a mismatch, so this check keeps the index within the
        // items that were loaded.
        if (next.m_nItems == button) {
            EXPECT_EQ(next.m_items[button - 1]->m_strProgram, "/bin/true") << c.name;
        }
    }
}

TEST_F(DockDrop, ANameWithALineBreakReplacesNothing) {
    const std::string line = "/i.ico,2,/bin/old,-x,/work,,0,1~";
    CDockWnd& dock = MakeDock(kReplace, {line});
    const std::string before = dir.Read("quaylet.ini");
    // The drag is accepted although nothing comes of it. Only the first name counts: "/d/plain"
    // doesn't step in for the one that can't be used.
    ASSERT_TRUE(Drop(kSize, UriList({"/d/two\nlines", "/d/plain"})));
    EXPECT_EQ(dock.m_itemList.m_items[0]->m_strProgram, "/bin/old");
    EXPECT_EQ(dir.Read("quaylet.ini"), before);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(DockDrop, AReplacementThatCannotBeSavedSaysSoInOneMessageBox) {
    CDockWnd& dock = MakeDock(kReplace, {kFirstLine});
    // Writes fail only from here on, after the dock has been set up. The returned reason is the
    // text that the message has to end with.
    const std::string reason = FailWrites();
    EveryMessageBox answer;
    ASSERT_TRUE(Drop(kSize + 1, UriList({"/bin/true"})));
    ASSERT_EQ(answer.boxes.size(), 1u);
    // The count in the file already holds the item: only its line is written.
    EXPECT_EQ(answer.boxes[0].text,
              "The change to \"Item #1\" in quaylet.ini could not be saved: " + reason + ".");
    EXPECT_TRUE(answer.boxes[0].ownerVisible);
    // The dock goes on with the item it was given.
    EXPECT_EQ(dock.m_itemList.m_items[0]->m_strProgram, "/bin/true");
}

TEST_F(DockDrop, OnlyLocalFilesCount) {
    CDockWnd& dock = MakeDock("", {kFirstLine});
    // A web address, a file on another host, a comment line of the URI list and a network share:
    // none of them names a local file.
    const std::string others = "http://example.org/a.txt\r\nfile://otherhost/b.txt\r\n"
                               "# a comment\r\nsmb://share/c.txt\r\n";
    // Other URLs are left out of a drop that holds local files.
    ASSERT_TRUE(Drop(kSize, others + UrlOf("/d/local") + "\r\n"));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].params, " /d/local");
    // A drop without any does nothing, not even for the current item.
    recorder.calls.clear();
    // Item 0 is made current and the drop goes to the logo's row, so a dock that handled the drop
    // would show it by changing the index to -1.
    dock.m_nCurItem = 0;
    EXPECT_FALSE(Drop(0, others));
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(dock.m_nCurItem, 0);
}

TEST_F(DockDrop, BelowTheLastButtonNothingHappens) {
    for (const char* prefs : {"", kReplace}) {
        CDockWnd& dock = MakeDock(prefs, {kFirstLine});
        // A window taller than its buttons, as one a window manager kept
        // from shrinking would be.
        WidgetOf(dock)->resize(kSize, 4 * kSize);
        const std::string before = dir.Read("quaylet.ini");
        ASSERT_TRUE(Drop(2 * kSize + 5, UriList({"/d/one"}))) << prefs;
        // Index 1 is past the only item, m_items[0], so the current index has to be checked
        // against the item count before it is used to reach an item.
        EXPECT_EQ(dock.m_nCurItem, 1) << prefs; // set from the point, as a hit sets it
        EXPECT_TRUE(recorder.calls.empty()) << prefs;
        EXPECT_EQ(dock.m_itemList.m_items[0]->m_strProgram, "/bin/first") << prefs;
        EXPECT_EQ(dir.Read("quaylet.ini"), before) << prefs;
    }
}

} // namespace
} // namespace docktest
