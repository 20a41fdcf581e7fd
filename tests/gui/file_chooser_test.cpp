// The file chooser over the real QFileDialog: each test runs the chooser and
// drives the dialog from a timer once it is the active modal widget.
#include "platform/file_chooser_qt.h"
#include "platform/qt_text.h"
#include "platform/qt_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::literals;
using platform::OpenFileName;

const auto kPrograms = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0\0"s;
const auto kIcons = "Icon Files\0*.ico;*.exe;*.dll\0Icons\0*.ico\0Programs\0*.exe\0"
                    "Libraries\0*.dll\0All Files (*.*)\0*.*\0\0"s;
const auto kSounds = "Waveform Audio (*.wav)\0*.wav\0All Files (*.*)\0*.*\0\0"s;

class FileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quaylet-chooser-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        for (const char* name : {"setup.exe", "START.BAT", "readme", "editor.desktop", "logo.png",
                                 "app.ico", "notes.txt", "ding.wav"})
            Touch(name, 0644);
        Touch("tool", 0755);
        mkdir((m_dir + "/subdir").c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void Touch(const std::string& name, mode_t mode) {
        int fd = open((m_dir + "/" + name).c_str(), O_CREAT | O_WRONLY, mode);
        ASSERT_GE(fd, 0) << name;
        close(fd);
    }

    // Runs the chooser on RECORD; DRIVE gets the dialog once it is shown.
    bool Run(OpenFileName& record, std::function<void(QFileDialog*)> drive) {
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
        QTimer::singleShot(10, [drive] {
            if (auto* widget = qobject_cast<W*>(QApplication::activeModalWidget()))
                drive(widget);
            else
                WhenModal<W>(drive);
        });
    }

    // The names the dialog lists in its directory, once Qt has read it.
    QStringList Listed(QFileDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        const QModelIndex dir = files->index(dialog->directory().absolutePath());
        EXPECT_TRUE(QTest::qWaitFor([&] { return files->rowCount(dir) == 10; }, 5000));
        auto* proxy = dialog->proxyModel();
        const QModelIndex root = proxy->mapFromSource(dir);
        QStringList names;
        for (int row = 0; row < proxy->rowCount(root); ++row)
            names << proxy->index(row, 0, root).data().toString();
        names.sort();
        return names;
    }

    static void ChooseFilter(QFileDialog* dialog, int index) {
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        emit combo->textActivated(combo->currentText());
    }

    static void Type(QFileDialog* dialog, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    std::string m_dir;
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
    EXPECT_EQ(programs,
              (QStringList{"START.BAT", "editor.desktop", "setup.exe", "subdir", "tool"}));
    EXPECT_EQ(all.size(), 10);

    record = Record(kIcons);
    record.filterIndex = 1;
    QStringList icons, sounds;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        icons = Listed(dialog);
        dialog->reject();
    }));
    EXPECT_EQ(icons, (QStringList{"app.ico", "editor.desktop", "logo.png", "setup.exe", "subdir"}));

    record = Record(kSounds);
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        sounds = Listed(dialog);
        dialog->reject();
    }));
    EXPECT_EQ(sounds, (QStringList{"ding.wav", "subdir"}));
}

TEST_F(FileChooser, OpensOverItsOwnerWithTitleAndTheWholeTextOfTheBox) {
    QWidget owner;
    OpenFileName record = Record(kPrograms);
    record.owner = platform::ToHwnd(&owner);
    record.file = m_dir + "/setup.exe extra words";
    record.filterIndex = 2;
    QString title, name, directory, filter;
    QWidget* parent = nullptr;
    bool readOnlyBox = true;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        parent = dialog->parentWidget();
        name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        directory = dialog->directory().absolutePath();
        filter = dialog->selectedNameFilter();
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

TEST_F(FileChooser, DefaultExtensionOnlyForANameWithoutOneThatIsNotThereAsTyped) {
    struct Case {
        const char* typed;
        const char* defExt;
        std::string chosen;
    };
    const Case cases[] = {
        {"setup", "EXE", "setup.exe"}, // the real file, whatever the case
        {"tool", "EXE", "tool"},       // exists as typed
        {"notes.txt", "EXE", "notes.txt"}, {"ding", "wav", "ding.wav"}, {"readme", "", "readme"},
    };
    for (const Case& c : cases) {
        OpenFileName record = Record(kPrograms, c.defExt);
        EXPECT_TRUE(Run(record, [&](QFileDialog* dialog) { Type(dialog, c.typed); })) << c.typed;
        EXPECT_EQ(record.file, m_dir + "/" + c.chosen) << c.typed;
        EXPECT_EQ(record.fileTitle, c.chosen) << c.typed;
        EXPECT_EQ(record.filterIndex, 1u);
    }
}

TEST_F(FileChooser, MustExistKeepsTheChooserOpenUntilAFileIsThere) {
    OpenFileName record = Record(kPrograms, "EXE");
    record.file = "before";
    bool warned = false, stillOpen = false;
    EXPECT_FALSE(Run(record, [&](QFileDialog* dialog) {
        WhenModal<QMessageBox>([&, dialog](QMessageBox* box) {
            warned = box->text().contains("missing.EXE");
            box->accept();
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
    EXPECT_EQ(record.file, m_dir + "/missing.EXE");
}

TEST_F(FileChooser, ReturnsAnyBytesOfAnyLengthWhole) {
    std::string deep = m_dir;
    for (int i = 0; i < 3; ++i) {
        deep += "/" + std::string(120, char('a' + i));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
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
        dialog->findChild<QCheckBox*>()->setChecked(true);
        Type(dialog, "readme");
    }));
    EXPECT_TRUE(record.flags & platform::OFN_READONLY);
}

} // namespace
