/*
 * Answers help calls by showing a page or the index in one window of this process. The file name
 * and command are checked before the window is made, so a refused call opens nothing; HELP_QUIT
 * comes before both checks.
 */
#include "platform/help/help_qt.h"

#include "platform/help/help_window_qt.h"
#include "platform/text/ascii_case.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform {

// Keeps a reference, so the book must outlive this object.
QtHelp::QtHelp(const HelpBook& book) : m_book(book) {}

QtHelp::~QtHelp() {
    // A window must not outlive the application; once the application has
    // gone, at the very end of the program, the window is left to the exit.
    if (!QCoreApplication::instance())
        (void)m_window.release();
}

bool QtHelp::WinHelp(HWND, std::string_view helpFile, unsigned command, std::string_view keyword) {
    if (command == HELP_QUIT) {
        m_window.reset();
        return true;
    }
    if (!EqualIgnoringCase(helpFile, m_book.fileName))
        return false;
    if (command != HELP_CONTENTS && command != HELP_HELPONHELP && command != HELP_KEY &&
        command != HELP_PARTIALKEY)
        return false;
    if (!m_window)
        m_window = std::make_unique<HelpWindow>(m_book);
    // Needs no default, as the test above lets only these four commands through; a new command has
    // to be added in both places.
    switch (command) {
    case HELP_CONTENTS:
        m_window->ShowPage(m_book.contentsPage);
        break;
    case HELP_HELPONHELP:
        m_window->ShowPage(m_book.helpOnHelpPage);
        break;
    case HELP_KEY: {
        // When a keyword occurs twice, the first row wins.
        auto found = std::ranges::find_if(m_book.index, [&](const HelpKeyword& row) {
            return EqualIgnoringCase(row.keyword, keyword);
        });
        if (found != m_book.index.end())
            m_window->ShowPage(found->page);
        else
            m_window->ShowIndex(keyword);
        break;
    }
    case HELP_PARTIALKEY:
        m_window->ShowIndex(keyword);
        break;
    }
    m_window->Raise();
    return true;
}

} // namespace platform
