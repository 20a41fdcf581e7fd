// The file chooser over the real QFileDialog: each test runs the chooser and
// drives the dialog from a timer once it is the active modal widget.
#include "platform/file_chooser/file_chooser_qt.h"
#include "platform/text/text.h"
#include "platform/window/widget_handle.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "wine_prefix.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::literals;
using platform::OpenFileName;

// Each filter is a run of pairs, the text shown and then its patterns, every part ended by a NUL
// and the list by one more. The s suffix keeps the NULs inside the string; made from a plain char
// pointer it would stop after "Programs".
const auto kPrograms = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0\0"s;
// The adjacent literals join before the suffix applies, so all five pairs end up in one string.
const auto kIcons = "Icon Files\0*.ico;*.exe;*.dll\0Icons\0*.ico\0Programs\0*.exe\0"
                    "Libraries\0*.dll\0All Files (*.*)\0*.*\0\0"s;
const auto kSounds = "Waveform Audio (*.wav)\0*.wav\0All Files (*.*)\0*.*\0\0"s;

// GetOpenFileName returns only once its dialog has closed, so a test hands over beforehand what is
// to happen in the dialog. That function must end the dialog, by reject() or by a name the chooser
// accepts, or the run never returns. Widgets are read inside it and results copied out to locals,
// which are checked after the run.
class FileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        // These eight files, the executable "tool" and the folder "subdir" make the ten entries
        // that Listed waits for. Another entry here changes that number, the 14 rows of the column
        // test and the expected lists.
        for (const char* name : {"setup.exe", "START.BAT", "readme", "editor.desktop", "logo.png",
                                 "app.ico", "notes.txt", "ding.wav"})
            Touch(name, 0644);
        // Without an extension, only the execute bit tells this file from "readme"; the Programs
        // filter is expected to list the one and not the other.
        Touch("tool", 0755);
        mkdir((m_dir + "/subdir").c_str(), 0755);
    }

    // NAME may have a directory part, which must already exist. The ASSERT leaves only this
    // function, so the calling test runs on after a failure here.
    void Touch(const std::string& name, mode_t mode) {
        int fd = open((m_dir + "/" + name).c_str(), O_CREAT | O_WRONLY, mode);
        ASSERT_GE(fd, 0) << name;
        close(fd);
    }

    // Runs the chooser on RECORD; DRIVE gets the dialog once it is shown.
    bool Run(OpenFileName& record, std::function<void(QFileDialog*)> drive) {
        // The timer has to be set before the chooser starts, since the next call blocks; it fires
        // in the event loop the dialog runs.
        WhenModal<QFileDialog>(std::move(drive));
        return m_chooser.GetOpenFileName(record);
    }

    OpenFileName Record(const std::string& filter, const std::string& defExt = "") {
        OpenFileName record;
        record.filter = filter;
        record.initialDir = m_dir;
        record.title = "Browse...";
        record.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
        record.defExt = defExt;
        return record;
    }

    // Calls DRIVE with the active modal widget as soon as it is a W.
    template <class W> static void WhenModal(std::function<void(W*)> drive) {
        // Looks every 10 ms and sets itself anew until the active modal widget is of the wanted
        // type, so DRIVE runs once. The lambda holds its own copy of DRIVE, because the caller's
        // is gone by the time the timer fires.
        QTimer::singleShot(10, [drive] {
            if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget()))
                drive(widget);
            else
                WhenModal<W>(drive);
        });
    }

    // The names the dialog lists in its directory, once Qt has read it.
    QStringList Listed(QFileDialog* dialog) {
        // The wait is on the file model beneath the dialog's proxy, because the number of rows in
        // the proxy depends on the chosen filter. Ten rows there mean the directory has been read
        // whole, whatever the filter then hides.
        auto* files = dialog->findChild<QFileSystemModel*>();
        const QModelIndex dir = files->index(dialog->directory().absolutePath());
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(dir) == 10; }, 5000));
        auto* proxy = dialog->proxyModel();
        // Rows are read through the proxy, so the directory's index must first be turned into one
        // of the proxy's own.
        const QModelIndex root = proxy->mapFromSource(dir);
        QStringList names;
        for (int row = 0; row < proxy->rowCount(root); ++row)
            names << proxy->index(row, 0, root).data().toString();
        // Sorted by character code, capitals first, so START.BAT comes before editor.desktop in
        // the expected lists whatever order the dialog uses.
        names.sort();
        return names;
    }

    // INDEX counts from 0, unlike the record's filterIndex: 1 here is the second filter, which the
    // record calls 2.
    static void ChooseFilter(QFileDialog* dialog, int index) {
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        // Setting the index from code does not send the signals a user's choice does, so both are
        // emitted by hand after it, once the combo box already shows the new text.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->currentText());
    }

    // Return in the name box confirms the dialog as a user would. The dialog may stay open after
    // it, when the chooser refuses the name.
    static void Type(QFileDialog* dialog, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Must stay declared before m_dir, which is initialised from it; members are initialised in
    // the order of their declaration.
    test_support::TempDir m_tmp;
    const std::string m_dir = m_tmp.Path();
    platform::QtFileChooser m_chooser;
};

TEST_F(FileChooser, FiltersShowWhatTheyMeanOnLinuxUnderTheirOwnTexts) {
    OpenFileName record = Record(kPrograms);
    QStringList programs, all, texts;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        texts = dialog->nameFilters();
        programs = Listed(dialog);
        ChooseFilter(dialog, 1);
        all = Listed(dialog);
        dialog->reject();
    }));
    EXPECT_EQ(texts, (QStringList{"Programs", "All Files (*.*)"}));
    // The patterns name only exe, pif, com and bat, yet the desktop entry and the executable
    // without an extension are expected too. START.BAT shows that case does not matter, and subdir
    // that folders pass the filter.
    EXPECT_EQ(programs,
              (QStringList{"START.BAT", "editor.desktop", "setup.exe", "subdir", "tool"}));
    EXPECT_EQ(all.size(), 10);

    record = Record(kIcons);
    // Counted from 1, so this is "Icon Files".
    record.filterIndex = 1;
    QStringList icons, sounds;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        icons = Listed(dialog);
        dialog->reject();
    }));
    // A PNG picture and the desktop entry join the patterns' own ico and exe files.
    EXPECT_EQ(icons, (QStringList{"app.ico", "editor.desktop", "logo.png", "setup.exe", "subdir"}));

    record = Record(kSounds);
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        sounds = Listed(dialog);
        dialog->reject();
    }));
    // The sound filter gains nothing beyond its pattern: neither the desktop entry nor the
    // executable appears.
    EXPECT_EQ(sounds, (QStringList{"ding.wav", "subdir"}));
}

TEST_F(FileChooser, OpensOverItsOwnerWithTitleAndTheWholeTextOfTheBox) {
    QWidget owner;
    OpenFileName record = Record(kPrograms);
    record.owner = platform::ToHwnd(&owner);
    // No file has this name. The dialog must still open in the directory part and put all the
    // rest, extra words included, in the name box.
    record.file = m_dir + "/setup.exe extra words";
    record.filterIndex = 2;
    QString title, name, directory, filter;
    // The null parent and the true on the next line are the opposite of what is expected, so the
    // checks fail if the dialog was never looked at.
    QWidget* parent = nullptr;
    bool readOnlyBox = true;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        parent = dialog->parentWidget();
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        directory = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
        // Record sets OFN_HIDEREADONLY, so the dialog must hold no check box at all.
        readOnlyBox = dialog->findChild<QCheckBox*>() != nullptr;
        dialog->reject();
    }));
    EXPECT_EQ(title, "Browse...");
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(name, "setup.exe extra words");
    EXPECT_EQ(platform::FromQString(directory), m_dir);
    EXPECT_EQ(filter, "All Files (*.*)");
    EXPECT_FALSE(readOnlyBox);
    EXPECT_EQ(record.file, m_dir + "/setup.exe extra words"); // cancel keeps the record

    // A relative directory part lies in the initial directory.
    record.file = "subdir/thing";
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        directory = dialog->directory().absolutePath();
        dialog->reject();
    }));
    EXPECT_EQ(name, "thing");
    EXPECT_EQ(platform::FromQString(directory), m_dir + "/subdir");
}

// Each case opens the chooser with an initial directory and a file text, and checks the directory
// shown and the name left in the box. HOME and PATH point into the test's own directory, so the
// programs and files of the machine running it cannot change the outcome.
TEST_F(FileChooser, OpensWhereTheNamedFileIsElseInTheHomeDirectory) {
    const std::string home = m_dir + "/home", bin = m_dir + "/bin";
    mkdir(home.c_str(), 0755);
    mkdir(bin.c_str(), 0755);
    Touch("bin/mytool", 0755);
    const test_support::ScopedEnv homeEnv("HOME", home);
    const test_support::ScopedEnv pathEnv("PATH", bin);
    struct Case {
        const char* what;
        std::string initialDir, file;
        std::string directory, name;
    };
    const std::string sub = m_dir + "/subdir";
    const test_support::WinePrefix wine(m_dir + "/wine");
    // The file is written as Games/Sol.exe and asked for as C:\GAMES\SOL.EXE, so the expected
    // directory and name show the spelling on disk. For a missing file only the folder can be
    // corrected; its name stays as given.
    wine.Write("Games/Sol.exe", "MZ");
    const std::string games = wine.Path() + "/dosdevices/c:/Games";
    // Where the directory of a path does not exist, the name box keeps the whole text,
    // "/no/such/x", and not just its last part.
    const Case cases[] = {
        {"a path: its directory", "", sub + "/missing", sub, "missing"},
        {"a DOS path: its folder in the Wine prefix", "", "C:\\GAMES\\SOL.EXE", games, "Sol.exe"},
        {"a DOS path of a missing file: its folder", sub, "c:/games/missing.exe", games,
         "missing.exe"},
        {"a bare name in the initial directory", m_dir, "readme", m_dir, "readme"},
        {"a bare name on PATH", sub, "mytool", bin, "mytool"},
        {"a bare name found nowhere: the initial directory", sub, "xyzzy", sub, "xyzzy"},
        {"a missing directory: the initial directory", sub, "/no/such/x", sub, "/no/such/x"},
        {"nothing named, no initial directory: home", "", "", home, ""},
        {"a bare name found nowhere, no initial directory: home", "", "xyzzy", home, "xyzzy"},
        {"a missing directory, no initial directory: home", "", "/no/such/x", home, "/no/such/x"},
    };
    for (const Case& c : cases) {
        OpenFileName record = Record(kPrograms);
        record.initialDir = c.initialDir;
        record.file = c.file;
        std::string directory, name;
        EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
            directory = platform::FromQString(dialog->directory().absolutePath());
            name = platform::FromQString(dialog->findChild<QLineEdit*>("fileNameEdit")->text());
            dialog->reject();
        }));
        EXPECT_EQ(directory, c.directory) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
    }
}

TEST_F(FileChooser, SizeTypeAndDateColumnsShowTheirWholeText) {
    // A size of 0 marks the large file, which gets its length in the truncate call below. The
    // others give size texts of different lengths.
    for (const auto& [name, size] : {std::pair{"small.txt", 159}, std::pair{"mid.png", 16281},
                                     std::pair{"big.wav", 1667236}, std::pair{"huge.iso", 0}}) {
        Touch(name, 0644);
        // The largest as a sparse file of 1.5 GiB, which takes no room.
        ASSERT_EQ(truncate((m_dir + "/" + name).c_str(), size ? size : 1610612736), 0);
    }
    OpenFileName record = Record(kSounds);
    record.filterIndex = 2; // every file
    std::vector<std::string> cut;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        dialog->setViewMode(QFileDialog::Detail);
        auto* view = dialog->findChild<QTreeView*>("treeView");
        // Each text of the columns after the name, with what it needs and has.
        auto texts = [&] {
            // Asked anew each time: the proxy's rows move as files come in.
            const QModelIndex dir = view->rootIndex();
            std::vector<std::string> found;
            // Column 0, the name, is left out; the check is for the columns after it.
            const int rows = view->model()->rowCount(dir);
            for (int row = 0; row < rows; ++row)
                for (int column = 1; column < view->header()->count(); ++column) {
                    const QModelIndex index = view->model()->index(row, column, dir);
                    const int needs = view->sizeHintForIndex(index).width();
                    const int has = view->header()->sectionSize(column);
                    // A folder has no size; everything else has a text.
                    const bool folder = view->model()->index(row, 0, dir).data() == "subdir";
                    // A cell is reported when its text is wider than its column, or when it is
                    // empty, except for the size of the folder in column 1. An empty text would
                    // otherwise fit any column and pass unnoticed.
                    if ((index.data().toString().isEmpty() && !(folder && column == 1)) ||
                        needs > has)
                        found.push_back(index.data().toString().toStdString() + " needs " +
                                        std::to_string(needs) + ", has " + std::to_string(has));
                }
            // Ten entries from SetUp and the four files above make 14 rows. A shorter list gives a
            // text of its own, so that an empty result cannot come from a directory only partly
            // read.
            return rows >= 14 ? found : std::vector<std::string>{"not listed yet"};
        };
        // Until the sizes are in; the check below tells what does not fit.
        static_cast<void>(QTest::qWaitFor([&] { return texts().empty(); }, 3000));
        // Read once more while the view still exists; whatever is left in the list is printed by
        // the comparison after the run.
        cut = texts();
        dialog->reject();
    }));
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST_F(FileChooser, FilesShowTheIconOfTheirTypeFromTheIconTheme) {
    // A theme of the test's own: one icon by its type's own name, one by
    // the generic name of its type, and the folder.
    const std::string theme = m_dir + "/icons/quaylet-test";
    std::filesystem::create_directories(theme + "/16x16/mimetypes");
    std::filesystem::create_directories(theme + "/16x16/places");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the theme is looked up.
    std::ofstream(theme + "/index.theme")
        << "[Icon Theme]\nName=Quaylet Test\nDirectories=16x16/mimetypes,16x16/places\n\n"
           "[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Fixed\n\n"
           "[16x16/places]\nSize=16\nContext=Places\nType=Fixed\n";
    // The theme has no icon named for PNG itself, so logo.png can turn blue only through the
    // generic image name, while notes.txt turns red through the exact name of its type.
    const std::pair<const char*, QColor> pictures[] = {
        {"mimetypes/text-plain", Qt::red},
        {"mimetypes/image-x-generic", Qt::blue},
        {"places/folder", Qt::green},
    };
    for (const auto& [name, colour] : pictures) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(platform::ToQString(theme + "/16x16/" + name + ".png")));
    }
    // The icon theme belongs to the whole process, so both settings are kept here and put back
    // after the run for the tests that follow.
    const QStringList oldPaths = QIcon::themeSearchPaths();
    const QString oldTheme = QIcon::themeName();
    QIcon::setThemeSearchPaths({platform::ToQString(m_dir + "/icons")});
    QIcon::setThemeName("quaylet-test");

    OpenFileName record = Record(kSounds);
    record.filterIndex = 2; // every file
    std::map<std::string, QColor> shown;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        // Each picture is one solid colour, so the pixel in the middle of the 16 x 16 icon tells
        // which one was used.
        auto colourOf = [&](const char* name) {
            const QIcon icon =
                files->fileIcon(files->index(platform::ToQString(m_dir + "/" + name)));
            return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
        };
        // Until the icons are in; the checks below tell which are wrong.
        static_cast<void>(QTest::qWaitFor([&] { return colourOf("notes.txt") == Qt::red; }, 3000));
        for (const char* name : {"notes.txt", "logo.png", "subdir"})
            shown[name] = colourOf(name);
        dialog->reject();
    }));
    QIcon::setThemeName(oldTheme);
    QIcon::setThemeSearchPaths(oldPaths);
    // A name that was never filled in yields an invalid colour here, which equals none of the
    // three.
    EXPECT_EQ(shown["notes.txt"], QColor(Qt::red));
    EXPECT_EQ(shown["logo.png"], QColor(Qt::blue));
    EXPECT_EQ(shown["subdir"], QColor(Qt::green));
}

TEST_F(FileChooser, DefaultExtensionOnlyForANameWithoutOneThatIsNotThereAsTyped) {
    struct Case {
        const char* typed;
        const char* defExt;
        std::string chosen;
    };
    // With "EXE" as the default, "setup" is not there as typed, so the extension is added and the
    // file on disk gives the spelling setup.exe. "tool" is there as typed and gets no extension,
    // and neither does "readme", whose default is empty.
    const Case cases[] = {
        {"setup", "EXE", "setup.exe"}, // the real file, whatever the case
        {"tool", "EXE", "tool"},       // exists as typed
        {"notes.txt", "EXE", "notes.txt"}, {"ding", "wav", "ding.wav"}, {"readme", "", "readme"},
    };
    for (const Case& c : cases) {
        OpenFileName record = Record(kPrograms, c.defExt);
        EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) { Type(dialog, c.typed); })) << c.typed;
        EXPECT_EQ(record.file, m_dir + "/" + c.chosen) << c.typed;
        // The title is the chosen name without its directory.
        EXPECT_EQ(record.fileTitle, c.chosen) << c.typed;
        EXPECT_EQ(record.filterIndex, 1u);
    }
}

TEST_F(FileChooser, MustExistKeepsTheChooserOpenUntilAFileIsThere) {
    OpenFileName record = Record(kPrograms, "EXE");
    record.file = "before";
    bool warned = false, stillOpen = false;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        // Has to be set up before the name is typed: the warning opens while Return is being
        // handled and runs an event loop of its own until it is answered.
        WhenModal<QMessageBox>([&, dialog](QMessageBox* box) {
            // The warning names the file with the default extension already added, spelled as the
            // record gives it.
            warned = box->text().contains("missing.EXE");
            box->accept();
            // Put off to the next turn of the event loop, so that the warning has closed before
            // the chooser is looked at. The reject then ends the run, which is why it returns
            // false.
            QTimer::singleShot(0, [&, dialog] {
                stillOpen = dialog->isVisible();
                dialog->reject();
            });
        });
        Type(dialog, "missing");
    }));
    EXPECT_TRUE(warned);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(record.file, "before");

    record.flags = platform::OFN_HIDEREADONLY; // no must-exist: any name will do
    EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) { Type(dialog, "missing"); }));
    // There is no file on disk to take a spelling from, so the extension keeps the capitals of the
    // default.
    EXPECT_EQ(record.file, m_dir + "/missing.EXE");
}

TEST_F(FileChooser, ReturnsAnyBytesOfAnyLengthWhole) {
    std::string deep = m_dir;
    for (int i = 0; i < 3; ++i) {
        // Each folder name has 120 characters, within the usual limit of 255 for one name; three
        // of them make the path long while every part stays valid.
        deep += "/" + std::string(120, char('a' + i));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    // Neither \xe9 nor \xff is valid UTF-8 here, and the quotes, comma and spaces must not make
    // the chooser split the text into several names.
    const std::string name = "caf\xe9 \"quoted\", and \xff.exe";
    const std::string path = deep + "/" + name;
    close(open(path.c_str(), O_CREAT | O_WRONLY, 0644));
    ASSERT_GT(path.size(), 400u);

    OpenFileName record = Record(kPrograms, "EXE");
    EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) { Type(dialog, platform::ToQString(path)); }));
    EXPECT_EQ(record.file, path);
    EXPECT_EQ(record.fileTitle, name);

    // Picked from the list, the name arrives as Qt decoded it, with the
    // bytes that are not UTF-8 replaced; the real name is found again.
    record = Record(kPrograms, "EXE");
    // The name is typed without a directory this time, so the chooser has to start in the folder
    // that holds the file.
    record.initialDir = deep;
    EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) {
        Type(dialog, QFile::decodeName(QByteArray::fromStdString(name)));
    }));
    EXPECT_EQ(record.file, path);
}

TEST_F(FileChooser, ReadOnlyBoxWhenNotHidden) {
    OpenFileName record = Record(kPrograms);
    record.flags = platform::OFN_FILEMUSTEXIST;
    EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) {
        // The box is ticked before the name is typed, because Return closes the dialog.
        dialog->findChild<QCheckBox*>()->setChecked(true);
        Type(dialog, "readme");
    }));
    // The record went in without this flag, so it can only have come from the ticked box.
    EXPECT_TRUE(record.flags & platform::OFN_READONLY);
}

} // namespace
