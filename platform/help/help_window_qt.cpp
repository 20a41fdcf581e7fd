#include "platform/help/help_window_qt.h"

#include "platform/text/text.h"
#include "platform/window/frame_extents.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace platform {
namespace {

// The window's size when the screen has room for it.
constexpr QSize kPreferredSize(720, 520);

// Pictures of the dock and its dialogs are taken from the running program
// and may not be in the book yet: a missing one takes no room on the page.
class HelpBrowser final : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        QVariant resource = QTextBrowser::loadResource(type, name);
        if (type == QTextDocument::ImageResource && !resource.isValid()) {
            QImage none(1, 1, QImage::Format_ARGB32);
            none.fill(Qt::transparent);
            return none;
        }
        return resource;
    }
};

// Up and Down in the search box move through the narrowed list, so the
// user can type, pick and press Enter without leaving the box.
class SearchBox final : public QLineEdit {
public:
    SearchBox(QListWidget* list, QWidget* parent) : QLineEdit(parent), m_list(list) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
        if (step == 0) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        for (int row = m_list->currentRow() + step; row >= 0 && row < m_list->count();
             row += step) {
            if (!m_list->item(row)->isHidden()) {
                m_list->setCurrentRow(row);
                break;
            }
        }
    }

private:
    QListWidget* m_list;
};

// A button's mnemonic acts at once rather than after showing the button
// pressed, so what is typed right after Alt+I reaches the search box.
class HelpButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return QPushButton::event(event);
        click();
        return true;
    }
};

} // namespace

HelpWindow::HelpWindow(const HelpBook& book) : m_book(book) {
    setObjectName("helpWindow");
    setWindowTitle(ToQString(book.title));

    m_page = new HelpBrowser(this);
    m_page->setObjectName("helpPage");
    m_page->setOpenExternalLinks(false);
    // The caption names the page, so the task bar says what help shows.
    connect(m_page, &QTextBrowser::sourceChanged, this, [this] {
        const QString page = m_page->documentTitle();
        const QString book = ToQString(m_book.title);
        setWindowTitle(page.isEmpty() ? book : page + " - " + book);
    });

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* text, const char* name, auto action) {
        auto* button = new HelpButton(tr(text), this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    };
    addButton("&Contents", "helpContents", [this] { ShowPage(m_book.contentsPage); });
    addButton("&Index", "helpIndexButton", [this] { ShowIndex(""); });
    QPushButton* back = addButton("&Back", "helpBack", [this] { m_page->backward(); });
    QPushButton* forward = addButton("&Forward", "helpForward", [this] { m_page->forward(); });
    addButton("How to Use &Help", "helpOnHelp", [this] { ShowPage(m_book.helpOnHelpPage); });
    buttons->addStretch();
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_page, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_page, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

    m_keywords = new QListWidget(this);
    m_keywords->setObjectName("helpIndex");
    for (const HelpKeyword& row : book.index)
        m_keywords->addItem(ToQString(row.keyword));
    connect(m_keywords, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenIndexRow(m_keywords->row(item)); });

    m_search = new SearchBox(m_keywords, this);
    m_search->setObjectName("helpSearch");
    m_search->setPlaceholderText(tr("Type a word to look for"));
    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::Narrow);
    connect(m_search, &QLineEdit::returnPressed, this,
            [this] { OpenIndexRow(m_keywords->currentRow()); });

    m_indexPanel = new QWidget(this);
    auto* indexLayout = new QVBoxLayout(m_indexPanel);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("&Search for:"), m_indexPanel);
    label->setBuddy(m_search);
    indexLayout->addWidget(label);
    indexLayout->addWidget(m_search);
    indexLayout->addWidget(m_keywords);
    m_indexPanel->hide();

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_indexPanel);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 520});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);
    resize(FittingSize());
}

// The preferred size, cut to the screen's available area less the frame the
// window manager will put around it. The size is set once: whatever the
// user makes of it stays while the window lives, hidden or shown.
QSize HelpWindow::FittingSize() {
    winId();
    const QMargins frame = FrameMarginsBeforeShow(*windowHandle());
    return kPreferredSize.boundedTo(screen()->availableGeometry().size().shrunkBy(frame));
}

void HelpWindow::ShowPage(std::string_view page) {
    m_page->setSource(QUrl(ToQString(m_book.root) + ToQString(page)));
}

void HelpWindow::ShowIndex(std::string_view text) {
    m_indexPanel->show();
    m_search->setText(ToQString(text));
    Narrow(m_search->text()); // also when the text was already there
    m_search->setFocus();
    m_search->selectAll();
}

void HelpWindow::Raise() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Keeps the keywords that hold TEXT anywhere, without regard to case, and
// makes the first of them current, so Enter opens it.
void HelpWindow::Narrow(const QString& text) {
    const QString wanted = text.trimmed();
    int first = -1;
    for (int row = 0; row < m_keywords->count(); ++row) {
        QListWidgetItem* item = m_keywords->item(row);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && first < 0)
            first = row;
    }
    m_keywords->setCurrentRow(first);
}

void HelpWindow::OpenIndexRow(int row) {
    if (row < 0 || row >= int(m_book.index.size()) || m_keywords->item(row)->isHidden())
        return;
    ShowPage(m_book.index[std::size_t(row)].page);
}

} // namespace platform
