#pragma once
// The help window: a page browser with Back and Forward, buttons for the
// contents and the page on using help, and a keyword index whose search box
// narrows the list as the user types. It shows the pages of one help book
// and names the page shown in its caption.

#include "platform/help/help.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace platform {

class HelpWindow final : public QWidget {
public:
    explicit HelpWindow(const HelpBook& book);

    // PAGE is relative to the book's root, with an optional "#anchor".
    void ShowPage(std::string_view page);
    // Opens the index with TEXT in its search box, the list narrowed to it.
    void ShowIndex(std::string_view text);
    // Shows the window, restored and on top of the others.
    void Raise();

private:
    QSize FittingSize();
    void Narrow(const QString& text);
    void OpenIndexRow(int row);

    const HelpBook& m_book;
    QTextBrowser* m_page;
    QWidget* m_indexPanel;
    QLineEdit* m_search;
    QListWidget* m_keywords;
};

} // namespace platform
