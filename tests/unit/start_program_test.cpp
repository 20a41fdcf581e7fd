// StartProgram hands every text to ShellExecute unchanged and reports a
// failed start with the fixed message of its code.

#include "launch/start_program.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Box {
    platform::HWND owner;
    std::string text;
    std::string caption;
    unsigned type;
};

// Answers at once with IDOK, so reporting an error never waits for a user. The texts are copied
// because the views passed in need not outlive the call.
class RecordingBoxes final : public platform::MessageBoxes {
public:
    std::vector<Box> boxes;
    int MessageBox(platform::HWND owner, std::string_view text, std::string_view caption,
                   unsigned type) override {
        boxes.push_back({owner, std::string(text), std::string(caption), type});
        return platform::IDOK;
    }
};

// Returns whatever result the test sets, so any start code can be produced without a program. Only
// the latest call is kept, as file, parameters and directory in that order.
class FixedShell final : public platform::Shell {
public:
    unsigned result = platform::kStarted;
    std::vector<std::string> call;
    int showCmd = 0;
    unsigned ShellExecute(platform::HWND, std::string_view file, std::string_view params,
                          std::string_view dir, int show) override {
        call = {std::string(file), std::string(params), std::string(dir)};
        showCmd = show;
        return result;
    }
    unsigned WinExec(std::string_view, int) override {
        // A start by the other route fails the test, even if its result would have been reported
        // properly.
        ADD_FAILURE() << "StartProgram goes through ShellExecute";
        return 2;
    }
};

// The address of a static gives a handle that is not null and is the same on each call, so the
// tests can check that the owner is passed through. They only compare it and never use it as a
// window.
platform::HWND Owner() {
    static int dummy;
    return reinterpret_cast<platform::HWND>(&dummy);
}

constexpr const char* kUnknown =
    "An unknown error occurred when attempting to run this application.";

// Codes without a message of their own, between the known ones (1, 4, 7) and above them (22, 31),
// must get the general text instead of a neighbour's or none.
TEST(StartProgram, EveryCodeShowsItsFixedMessage) {
    const std::pair<unsigned, const char*> cases[] = {
        {0, "System is out of memory, executable file is corrupt, or relocations are invalid."},
        {2, "File was not found."},
        {3, "Path was not found."},
        {5, "Attempt was made to dynamically link to a task, or there was a sharing or "
            "network-protection error."},
        {6, "Library requires separate data segments for each task."},
        {8, "There is insufficient memory to start the application."},
        {10, "Windows version is incorrect."},
        {11, "Executable file is invalid. Either it is not a Windows application or there is an "
             "error in the .EXE image."},
        {12, "Application was designed for a different operating system."},
        {13, "Application was designed for MS-DOS 4.0."},
        {14, "Type of executable file is unknown."},
        {15, "Attempt was made to load a real-mode application (developed for an earlier version "
             "of Windows)."},
        {16, "Attempt was made to load a second instance of an executable file containing multiple "
             "data segments that were not marked read-only."},
        {19, "Attempt was made to load a compressed executable file. The file must be decompressed "
             "before it can be loaded."},
        {20, "Dynamic-link library (DLL) file is invalid. One of the DLLs required to run this "
             "application are corrupt."},
        {21, "Application requires Microsoft Windows 32-bit extensions."},
        {25, "This is a Windows program: install Wine to start it."},
        {1, kUnknown},
        {4, kUnknown},
        {7, kUnknown},
        {9, kUnknown},
        {17, kUnknown},
        {18, kUnknown},
        {22, kUnknown},
        {31, kUnknown},
    };
    for (const auto& [code, message] : cases) {
        RecordingBoxes boxes;
        launch::ReportStartError(boxes, Owner(), code);
        // This must stop the test on failure, since the lines below read the first box and there
        // may be none.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, message) << code;
        EXPECT_EQ(boxes.boxes[0].caption, "Quaylet");
        EXPECT_EQ(boxes.boxes[0].type, 0x1030u);
        EXPECT_EQ(boxes.boxes[0].owner, Owner());
    }
}

// Only the low 16 bits count, as an unsigned number. 0x10002 is far above 32 as a whole but its
// low half is 2, so it is reported; 0xFFFF is 65535 and not a negative value, so it is a success.
// 31 and 32 fix the boundary itself.
TEST(StartProgram, PassesTextsUnchangedAndReportsOnlyResultsBelow32) {
    struct Case {
        unsigned result;
        bool reported;
    };
    // The result is looked at as a 16-bit number.
    const Case cases[] = {{32, false}, {33, false}, {0xFFFF, false}, {31, true},
                          {0, true},   {2, true},   {0x10002, true}};
    for (const Case& c : cases) {
        FixedShell shell;
        shell.result = c.result;
        RecordingBoxes boxes;
        // The blanks around the name and parameters and the inner quotes would reveal any trimming
        // or unquoting. The show state 7 differs from the recorder's initial 0, so a value that is
        // not passed on is noticed.
        launch::StartProgram(shell, boxes, Owner(), " prog ", "  \"a b\" ", "", 7);
        EXPECT_EQ(shell.call, (std::vector<std::string>{" prog ", "  \"a b\" ", ""}));
        EXPECT_EQ(shell.showCmd, 7);
        EXPECT_EQ(boxes.boxes.size(), c.reported ? 1u : 0u) << c.result;
    }
}

} // namespace
