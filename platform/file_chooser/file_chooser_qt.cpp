#include "platform/file_chooser/file_chooser_qt.h"

#include "platform/file_chooser/file_filter.h"
#include "platform/text/ascii_case.h"
#include "platform/text/text.h"
#include "platform/window/frame_extents.h"
#include "platform/window/keep_restored.h"
#include "platform/window/widget_handle.h"
#include "platform/windows_dir/dos_path.h"
#include "platform/windows_dir/file_resolver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <algorithm>
#include <dirent.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace platform {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string LastComponent(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// PATH itself when it exists, else the first entry of its directory for
// which SAME holds, else PATH.
template <class Same> std::string FindInDirectory(const std::string& path, Same same) {
    std::size_t slash = path.rfind('/');
    if (Exists(path) || slash == std::string::npos)
        return path;
    const std::string directory = path.substr(0, slash);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "/" : directory.c_str()),
                                            closedir);
    if (!dir)
        return path;
    while (dirent* entry = readdir(dir.get())) {
        if (same(entry->d_name))
            return directory + '/' + entry->d_name;
    }
    return path;
}

// A name with the default extension added names the file whose name is the
// same but for case, as it would on Windows: "setup" with "EXE" finds
// setup.exe.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::string wanted = LastComponent(path) + "." + extension;
    return FindInDirectory(path + "." + extension,
                           [&](std::string_view name) { return EqualIgnoringCase(name, wanted); });
}

// The bytes of a path the chooser gave as text. A name typed in the box
// keeps its bytes through text_qt; a name picked from the list was decoded
// by Qt, which turns bytes that are not UTF-8 into replacement characters,
// so it is looked up in its directory again to find the real name.
std::string PathBytes(const QString& chosen) {
    const std::string path = FromQString(chosen);
    const QString wanted = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    return FindInDirectory(path,
                           [&](const char* name) { return QFile::decodeName(name) == wanted; });
}

// Shows what the selected Windows filter means on Linux. Qt's own name
// filters are cleared, so this proxy alone decides which files appear.
class FilterProxy final : public QSortFilterProxyModel {
public:
    void SetFilter(const FileFilter& filter) {
        m_filter = filter;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = static_cast<QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index))
            return true;
        const bool executable =
            files->permissions(index) & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
        return FilterShows(m_filter, FromQString(files->fileName(index)), executable);
    }

private:
    FileFilter m_filter{"", {"*"}};
};

// Accepts a file only by the record's rules: the default extension goes on
// a typed name that has none and does not exist as typed, and with
// OFN_FILEMUSTEXIST only an existing file closes the chooser.
class ChooserDialog final : public QFileDialog {
public:
    ChooserDialog(QWidget* owner, const OpenFileName& record)
        : QFileDialog(owner), m_record(record) {
        // Iconified with the dock it blocks, the dock would stay hidden.
        KeepRestored(*this);
    }

    const std::string& Chosen() const { return m_chosen; }

    void accept() override {
        const QString chosen = ChosenName();
        if (chosen.isEmpty())
            return;
        std::string path = PathBytes(chosen);
        if (IsDirectory(path)) {
            QFileDialog::accept(); // opens the directory
            return;
        }
        if (!m_record.defExt.empty() && !HasExtension(path) && !Exists(path))
            path = WithExtension(path, m_record.defExt);
        if ((m_record.flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
            QMessageBox::warning(this, windowTitle(),
                                 ToQString(LastComponent(path)) +
                                     tr("\nFile not found.\nCheck the file name and try again."));
            return;
        }
        m_chosen = path;
        QDialog::accept();
    }

private:
    // The name box as typed, against the directory shown. Qt's own reading
    // of the box splits names at double quotes, which a Linux name may hold.
    QString ChosenName() const {
        const auto* edit = findChild<QLineEdit*>("fileNameEdit");
        const QString text = edit ? edit->text() : QString();
        if (text.isEmpty()) {
            const QStringList files = selectedFiles();
            return files.isEmpty() ? QString() : files.first();
        }
        if (text.startsWith(u'/'))
            return text;
        if (text == u"~" || text.startsWith(u"~/"))
            return QDir::homePath() + text.mid(1);
        return directory().absolutePath() + u'/' + text;
    }

    const OpenFileName& m_record;
    std::string m_chosen;
};

// Every file gets the icon of its type from the icon theme, as a file
// manager shows it; Qt's own provider gives every file the same blank page
// unless a desktop's platform theme asks for theme icons.
class TypeIcons final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return QFileIconProvider::icon(info);
        if (info.isDir())
            return QIcon::fromTheme(QStringLiteral("folder"), QFileIconProvider::icon(info));
        const QMimeType type = m_types.mimeTypeForFile(info);
        for (const QString& name : {type.iconName(), type.genericIconName()}) {
            QIcon themed = QIcon::fromTheme(name);
            if (!themed.isNull())
                return themed;
        }
        return QFileIconProvider::icon(info);
    }

private:
    QMimeDatabase m_types;
};

// The size, type and date columns are as wide as their longest text, and
// the name takes the rest, so that no size or date is cut short.
void FitColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

struct Seed {
    std::string directory;
    std::string name;
};

// Where the chooser opens for the text of the caller's box, and the name it
// proposes there. A DOS path stands for its file in the Wine prefix. A
// name holding "/" opens its directory part when that exists, a relative
// part lying in the initial directory; a bare name opens where a start
// would find the file (see ResolveFile). Otherwise the
// chooser opens in the initial directory, or the home directory, with the
// whole text in the name box.
Seed SeedOf(const OpenFileName& record) {
    // A DOS path without a Wine prefix to map it is shown as typed.
    const std::string text = LinuxPath(record.file).value_or(record.file);
    const std::size_t slash = text.rfind('/');
    if (slash != std::string::npos) {
        std::string directory = slash == 0 ? "/" : text.substr(0, slash);
        if (directory.front() != '/' && !record.initialDir.empty())
            directory = record.initialDir + "/" + directory;
        if (IsDirectory(directory))
            return {directory, text.substr(slash + 1)};
    } else if (const std::optional<std::string> found = ResolveFile(text, record.initialDir)) {
        const std::size_t at = found->rfind('/');
        if (at != std::string::npos)
            return {at == 0 ? "/" : found->substr(0, at), found->substr(at + 1)};
    }
    if (IsDirectory(record.initialDir))
        return {record.initialDir, text};
    return {FromQString(QDir::homePath()), text};
}

// Qt's own size for the chooser, cut to the screen's available area less
// the window manager's frame: at a ratio of 2 on a laptop screen it would
// run off the screen and hide its buttons.
void FitScreen(QFileDialog& dialog) {
    dialog.winId();
    const QMargins frame = FrameMarginsBeforeShow(*dialog.windowHandle());
    const QSize wanted = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    dialog.resize(wanted.boundedTo(dialog.screen()->availableGeometry().size().shrunkBy(frame)));
}

void SeedName(QFileDialog& dialog, const OpenFileName& record) {
    const Seed seed = SeedOf(record);
    // A relative directory lies in the current one, as it does for a start.
    dialog.setDirectory(QFileInfo(ToQString(seed.directory)).absoluteFilePath());
    // Qt would take a path apart and go to its directory, which is missing
    // here; the name box shows it as it was typed.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (seed.name.find('/') != std::string::npos && edit)
        edit->setText(ToQString(seed.name));
    else
        dialog.selectFile(ToQString(seed.name));
}

} // namespace

bool QtFileChooser::GetOpenFileName(OpenFileName& record) {
    // The dialog does not own its icon provider, which must outlive it.
    TypeIcons icons;
    ChooserDialog dialog(ToWidget(record.owner), record);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(record.title.empty() ? QFileDialog::tr("Open") : ToQString(record.title));
    dialog.setWindowModality(Qt::ApplicationModal);

    std::vector<FileFilter> filters = ParseFilterPairs(record.filter);
    if (filters.empty())
        filters.push_back({"", {"*.*"}});
    auto* proxy = new FilterProxy;
    proxy->setParent(&dialog);
    dialog.setProxyModel(proxy);
    // After the proxy, which gives the view its header anew.
    FitColumns(dialog);
    QStringList descriptions;
    for (const FileFilter& filter : filters)
        descriptions << ToQString(filter.description);
    dialog.setNameFilters(descriptions);
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto applyFilter = [&](int index) {
        if (files)
            files->setNameFilters({});
        proxy->SetFilter(filters[std::size_t(index)]);
    };
    int index = record.filterIndex >= 1 && record.filterIndex <= filters.size()
                    ? int(record.filterIndex) - 1
                    : 0;
    dialog.selectNameFilter(descriptions[index]);
    applyFilter(index);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString&) {
        index = std::max(0, int(descriptions.indexOf(dialog.selectedNameFilter())));
        applyFilter(index);
    });

    QCheckBox* readOnly = nullptr;
    if (!(record.flags & OFN_HIDEREADONLY)) {
        readOnly = new QCheckBox(QFileDialog::tr("Open as &read-only"), &dialog);
        readOnly->setChecked(record.flags & OFN_READONLY);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    }

    SeedName(dialog, record);
    FitScreen(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    record.file = dialog.Chosen();
    record.fileTitle = LastComponent(record.file);
    record.filterIndex = unsigned(index) + 1;
    if (readOnly)
        record.flags =
            readOnly->isChecked() ? record.flags | OFN_READONLY : record.flags & ~OFN_READONLY;
    return true;
}

} // namespace platform
