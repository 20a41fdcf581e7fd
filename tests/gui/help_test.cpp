// The help service over the real help window and the compiled-in book.
#include "platform/help/help_qt.h"
#include "res/help_book.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using platform::HELP_CONTENTS;
using platform::HELP_HELPONHELP;
using platform::HELP_KEY;
using platform::HELP_PARTIALKEY;
using platform::HELP_QUIT;

// Qt lists hidden top-level widgets as well, so a help window that was closed but kept still
// counts. An empty result means it was really deleted.
QList<QWidget*> HelpWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "helpWindow")
            windows << widget;
    return windows;
}

class Help : public ::testing::Test {
protected:
    // The service owns its window: none is left once it is gone.
    void TearDown() override {
        m_help.reset();
        EXPECT_TRUE(HelpWindows().isEmpty());
    }

    // Looks the window up anew each time, because after HELP_QUIT a later call makes a different
    // one. Expecting exactly one also catches a second window opened by mistake.
    QWidget* Window() {
        const auto windows = HelpWindows();
        EXPECT_EQ(windows.size(), 1);
        return windows.value(0);
    }
    QTextBrowser* Page() { return Window()->findChild<QTextBrowser*>("helpPage"); }
    QLineEdit* Search() { return Window()->findChild<QLineEdit*>("helpSearch"); }
    QListWidget* Index() { return Window()->findChild<QListWidget*>("helpIndex"); }

    // The page shown, as "run.html" or "preferences.html#size".
    QString Shown() {
        // Keeps only the last part of the address and the anchor, so the expected values do not
        // depend on where the book is mounted.
        const QUrl url = Page()->source();
        return url.fileName() + (url.hasFragment() ? "#" + url.fragment() : QString());
    }

    // Narrowing the index hides rows and does not remove them, so count() stays the same and the
    // hidden ones have to be skipped.
    QStringList ListedKeywords() {
        QStringList keywords;
        for (int row = 0; row < Index()->count(); ++row)
            if (!Index()->item(row)->isHidden())
                keywords << Index()->item(row)->text();
        return keywords;
    }

    std::unique_ptr<platform::QtHelp> m_help =
        std::make_unique<platform::QtHelp>(res::QuayletHelpBook());
};

TEST_F(Help, EachCommandOpensItsPageInOneReusedWindow) {
    EXPECT_TRUE(HelpWindows().isEmpty()) << "the window is made only when first asked for";
    struct Case {
        unsigned command;
        const char* keyword;
        const char* page;
        const char* title;
    };
    // The two rows for Run show that the case of a keyword does not matter. "Button Size" and
    // "Wine" lead to an anchor inside a page, and the title expected is still that of the whole
    // page.
    const Case cases[] = {
        {HELP_CONTENTS, "", "contents.html", "Contents"},
        {HELP_KEY, "Item Menu", "item_menu.html", "The item menu"},
        {HELP_KEY, "Edit Item", "edit_item.html", "Edit Item"},
        {HELP_KEY, "Icon", "icon.html", "Icon"},
        {HELP_KEY, "Sound", "sound.html", "Sound"},
        {HELP_KEY, "Preferences", "preferences.html", "Preferences"},
        {HELP_KEY, "Run", "run.html", "Run"},
        {HELP_KEY, "run", "run.html", "Run"},
        {HELP_KEY, "Button Size", "preferences.html#size", "Preferences"},
        {HELP_KEY, "Wine", "windows_programs.html#starting", "Windows programs"},
        {HELP_HELPONHELP, "", "using_help.html", "How to use help"},
    };
    QWidget* first = nullptr;
    for (const Case& c : cases) {
        EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", c.command, c.keyword)) << c.page;
        QWidget* window = Window();
        if (!first)
            first = window;
        EXPECT_EQ(window, first) << c.page;
        EXPECT_TRUE(window->isVisible()) << c.page;
        EXPECT_EQ(Shown(), c.page);
        EXPECT_EQ(Page()->documentTitle(), c.title) << "page not compiled in: " << c.page;
        EXPECT_EQ(window->windowTitle(), QString(c.title) + " - Quaylet Help");
    }

    // Closed by the user, the window comes back at the next call.
    first->close();
    EXPECT_TRUE(m_help->WinHelp(nullptr, "QUAYLET.HLP", HELP_KEY, "Sound"));
    EXPECT_EQ(Window(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(Help, TheIndexNarrowsAsYouTypeAndEnterOpensTheKeyword) {
    // An empty partial key matches everything, so the index opens with all its rows and an empty
    // search box.
    EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", HELP_PARTIALKEY, ""));
    EXPECT_TRUE(Index()->isVisible());
    EXPECT_EQ(Search()->text(), "");
    EXPECT_EQ(ListedKeywords().size(), int(res::QuayletHelpBook().index.size()));

    // Both keys go to the search box, not to the list: Down moves from Sound to Sounds and Return
    // opens it, giving sounds.html.
    QTest::keyClicks(Search(), "so");
    EXPECT_EQ(ListedKeywords(), (QStringList{"Sound", "Sounds"}));
    QTest::keyClick(Search(), Qt::Key_Down);
    QTest::keyClick(Search(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "sounds.html");

    Search()->clear();
    // The text matches anywhere in a keyword and in either case, so "MINIM" finds "Run Minimized"
    // as well. Return works here without pressing Down first.
    QTest::keyClicks(Search(), "MINIM");
    EXPECT_EQ(ListedKeywords(), (QStringList{"Minimized Start", "Run Minimized"}));
    QTest::keyClick(Search(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "show_commands.html");

    QTest::keyClicks(Search(), "zz");
    EXPECT_TRUE(ListedKeywords().isEmpty());
    QTest::keyClick(Search(), Qt::Key_Return); // nothing to open
    EXPECT_EQ(Shown(), "show_commands.html");

    // A keyword that is not in the index opens the index searching for it.
    EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", HELP_KEY, "drop"));
    EXPECT_EQ(Search()->text(), "drop");
    EXPECT_EQ(ListedKeywords(), QStringList{"Drag and Drop"});
}

// The file name has to match as a whole: "quaylet.hlp.d" contains the right name and is still
// refused. A refused call must not even create the window, which the last check makes sure of.
TEST_F(Help, AnotherHelpFileOrCommandDoesNothing) {
    EXPECT_FALSE(m_help->WinHelp(nullptr, "winhelp.hlp", HELP_CONTENTS, ""));
    EXPECT_FALSE(m_help->WinHelp(nullptr, "", HELP_KEY, "Run"));
    EXPECT_FALSE(m_help->WinHelp(nullptr, "/usr/share/quaylet.hlp.d", HELP_CONTENTS, ""));
    EXPECT_FALSE(m_help->WinHelp(nullptr, "quaylet.hlp", 0x0001, "")); // context
    EXPECT_TRUE(HelpWindows().isEmpty());
}

TEST_F(Help, QuitClosesTheWindowForGood) {
    EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", HELP_QUIT, "")) << "nothing to close";
    EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", HELP_KEY, "Run"));
    EXPECT_EQ(HelpWindows().size(), 1);
    // Quitting works with an empty file name, unlike the other commands, and it succeeds as well
    // when no window is open.
    EXPECT_TRUE(m_help->WinHelp(nullptr, "", HELP_QUIT, ""));
    // The window is deleted through a posted event. No event loop runs in the test, so without
    // this line it would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(HelpWindows().isEmpty());
    // A later call makes a new window.
    EXPECT_TRUE(m_help->WinHelp(nullptr, "quaylet.hlp", HELP_CONTENTS, ""));
    EXPECT_EQ(Shown(), "contents.html");
}

// A new dock starts items with a double-click, and a single click does
// nothing: the first page says so and where to change it, and no page
// promises that one click starts an item.
TEST_F(Help, TheFirstPageSaysANewDockStartsItemsWithADoubleClick) {
    // Renders the page to plain text, so tags and entities do not get in the way, and simplified()
    // turns line breaks and runs of spaces into single spaces. A sentence broken over two lines of
    // the HTML is therefore still found.
    auto text = [](const QString& name) {
        QFile page(":/help/" + name);
        EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString();
        QTextDocument document;
        document.setHtml(QString::fromUtf8(page.readAll()));
        return document.toPlainText().simplified();
    };
    const QString first = text("contents.html");
    EXPECT_TRUE(first.contains("A new dock starts an item with a double-click"))
        << first.toStdString();
    EXPECT_TRUE(first.contains("Single Click under Button Activation in Preferences"));
    QDirIterator it(":/help", {"*.html"});
    while (it.hasNext()) {
        it.next();
        const QString page = text(it.fileName());
        // These are fixed phrases, compared without regard to case. A page making the same promise
        // in other words would pass, so new wording of that kind has to be added here.
        for (const char* promise : {"with one click", "a click starts", "a click on the button",
                                    "with a click on", "click its button"})
            EXPECT_FALSE(page.contains(promise, Qt::CaseInsensitive))
                << it.fileName().toStdString() << ": " << promise;
    }
}

// Every link of every page, and every page of the index, leads to a page of
// the book and to an anchor that page has.
TEST_F(Help, EveryLinkAndKeywordLeadsSomewhere) {
    // Splits a target at the first #: "preferences.html#size" gives the page and the anchor
    // "size", and without a # the anchor is empty and only the page is checked. A failed ASSERT
    // leaves just this lambda, so the remaining links are still checked.
    auto check = [](const QString& from, const QString& target) {
        const QString file = target.section('#', 0, 0);
        const QString anchor = target.section('#', 1);
        QFile page(":/help/" + file);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly))
            << from.toStdString() << " -> " << file.toStdString();
        if (!anchor.isEmpty()) {
            // The anchor is searched for as the literal text name="size" in the HTML, so one
            // written with an id or with single quotes does not count.
            EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains("name=\"" + anchor + "\""))
                << from.toStdString() << " -> " << target.toStdString();
        }
    };
    int pages = 0;
    QDirIterator it(":/help", {"*.html"});
    while (it.hasNext()) {
        QFile page(it.next());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        ++pages;
        const QString html = QString::fromUtf8(page.readAll());
        // Takes only addresses in double quotes. Each one found is looked up inside the book, so a
        // link to the web would fail the check.
        QRegularExpression href("href=\"([^\"]+)\"");
        for (auto match = href.globalMatch(html); match.hasNext();)
            check(it.fileName(), match.next().captured(1));
    }
    // Guards against an empty or half-filled book, for which the loop above would find nothing
    // wrong.
    EXPECT_GE(pages, 15);
    // The strings are built from pointer and length, so the index entries need no terminating NUL.
    // A page in the index may carry an anchor, and check handles it like any link.
    for (const auto& row : res::QuayletHelpBook().index)
        check(QString::fromUtf8(row.keyword.data(), row.keyword.size()),
              QString::fromUtf8(row.page.data(), row.page.size()));
}

} // namespace
