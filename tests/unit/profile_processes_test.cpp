// Real processes on one profile file: concurrent writers lose nothing, and a
// writer killed at any moment leaves a whole, well-formed file and loses no
// save of an editor saving beside it.

#include "child_process.h"
#include "file_bytes.h"
#include "outside_writer.h"
#include "platform/profile/ini_profile.h"
#include "temp_dir.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Child processes write numbered keys into one quaylet.ini while the test either waits for them or
// kills them partway, and then it inspects the file. RaceValue derives a value from its number
// alone, for example 3 gives "3:ddd" and 200 gives "200:", so a cut or mixed value betrays itself
// without any record of what was written. WellFormed applies that rule line by line, so the
// formula must stay the same as the one in the writer program. WaitFor reaps a child before the
// file is read, which ensures that this child is no longer writing.
std::string RaceValue(long n) {
    return std::to_string(n) + ":" +
           std::string(static_cast<std::size_t>(n % 200), static_cast<char>('a' + n % 26));
}

// Every line is "[Race]" or "keyN=" with a value as profile_writer writes it,
// or an editor's "[Editor]" and "Save=N", and the last line is ended.
::testing::AssertionResult WellFormed(const std::string& bytes) {
    // An empty file fails here too. The check also guarantees that the search for a newline below
    // finds one for every line.
    if (bytes.empty() || bytes.back() != '\n')
        return ::testing::AssertionFailure() << "unterminated: " << bytes;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find('\n', pos);
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 1;
        // The search for a non-digit starts at 5, just behind "Save=".
        if (line == "[Race]" || line == "[Editor]" ||
            (line.starts_with("Save=") &&
             line.find_first_not_of("0123456789", 5) == std::string::npos))
            continue;
        // The number after "=" is read up to the colon and the whole value is rebuilt from it:
        // "a3=3:ddd" passes, while "a3=3:dd" fails. The key's own number is not compared.
        const std::size_t equals = line.find('=');
        const std::size_t colon = line.find(':');
        if (equals == std::string::npos || colon == std::string::npos ||
            line.substr(equals + 1) != RaceValue(std::atol(line.c_str() + equals + 1)))
            return ::testing::AssertionFailure() << "bad line: " << line;
    }
    return ::testing::AssertionSuccess();
}

// Gives the raw wait status, which is 0 only for a normal exit with code 0; death by a signal
// gives another number.
int WaitFor(int pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(ProfileProcesses, TwoWritersLoseNothing) {
    test_support::TempDir dir;
    // The prefixes keep the two key sets apart, so neither writer has a reason to overwrite a key
    // of the other. A missing key means that one rewrote the file from a state older than the
    // other's last write.
    const int first = test_support::StartChild(PROFILE_WRITER, {dir.Path(), "a", "500"});
    const int second = test_support::StartChild(PROFILE_WRITER, {dir.Path(), "b", "500"});
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(WaitFor(second), 0);
    platform::IniProfile profile(dir.Path());
    int lost = 0;
    for (long n = 1; n <= 500; ++n) {
        for (const char* prefix : {"a", "b"}) {
            const std::string key = prefix + std::to_string(n);
            // The default is empty and each RaceValue has at least a number and a colon, so a
            // missing key counts as lost just like a wrong value.
            lost += profile.GetPrivateProfileString("Race", key, "", "quaylet.ini") != RaceValue(n);
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(WellFormed(test_support::ReadBytes(dir / "quaylet.ini").value()));
}

TEST(ProfileProcesses, KilledWriterLeavesAWholeFile) {
    test_support::TempDir dir;
    // A valid file from the start: a child killed before its first write leaves this one to be
    // checked. "0:" is RaceValue(0).
    test_support::WriteBytes(dir / "quaylet.ini", "[Race]\nk0=0:\n");
    for (int round = 0; round < 60; ++round) {
        const int pid = test_support::StartChild(PROFILE_WRITER, {dir.Path(), "k", "0"});
        // Spread the kills over the moments of a write: a few ms each.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + (round * 1733) % 12000));
        ::kill(pid, SIGKILL);
        // SIGKILL is delivered asynchronously, so the file may be read only once the child is
        // really gone.
        WaitFor(pid);
        const std::optional<std::string> bytes = test_support::ReadBytes(dir / "quaylet.ini");
        // The name must exist at every moment, so a writer may not remove the old file before the
        // new one is in place.
        ASSERT_TRUE(bytes) << "round " << round;
        ASSERT_TRUE(WellFormed(*bytes)) << "round " << round;
    }
    // A temporary file left by a killed writer is replaced by the next write.
    platform::IniProfile profile(dir.Path());
    // "1:b" is RaceValue(1), so the file stays well formed by the same rule.
    ASSERT_TRUE(profile.WritePrivateProfileString("Race", "k0", "1:b", "quaylet.ini"));
    EXPECT_EQ(test_support::ListDirectory(dir.Path()),
              (std::vector<std::string>{".quaylet.ini.lock", "quaylet.ini"}));
}

// Has no state of its own; it carries the kind of save as the test's parameter.
class KilledBesideAnEditor : public testing::TestWithParam<test_support::SaveKind> {};

// Each round: a writer is killed while the editor saves beside it, the
// editor is paused, and the next write must hold the editor's last save.
// KILL ends the writer of round ROUND, started with WRITER's arguments.
using Kill = std::function<void(int pid, int round, test_support::OutsideWriter& editor)>;
void KillBesideTheEditor(test_support::SaveKind kind, int rounds, const char* writer,
                         const Kill& kill) {
    test_support::TempDir dir;
    test_support::WriteBytes(dir / "quaylet.ini", "[Race]\nk0=0:\n");
    test_support::OutsideWriter editor(kind, dir.Path(), "Editor");
    platform::IniProfile profile(dir.Path());
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        editor.Run();
        kill(test_support::StartChild(writer, {dir.Path(), "k", "0"}), round, editor);
        editor.Pause();
        const std::optional<std::string> bytes = test_support::ReadBytes(dir / "quaylet.ini");
        ASSERT_TRUE(bytes) << "round " << round;
        ASSERT_TRUE(WellFormed(*bytes)) << "round " << round;
        // The next write finishes whatever the killed writer left half done.
        ASSERT_TRUE(
            profile.WritePrivateProfileString("Race", "k0", RaceValue(round), "quaylet.ini"))
            << profile.LastError();
        if (profile.GetPrivateProfileString("Editor", "Save", "0", "quaylet.ini") !=
            std::to_string(editor.LastSaved()))
            ++lost;
    }
    std::cout << rounds << " writers killed: " << lost
              << " rounds lost a save of the editor, which made " << editor.LastSaved() << "\n";
    EXPECT_EQ(lost, 0);
}

TEST_P(KilledBesideAnEditor, AtAnyMomentLosesNoSaveOfTheEditor) {
    KillBesideTheEditor(GetParam(), 60, PROFILE_WRITER, [](int pid, int round, auto&) {
        std::this_thread::sleep_for(std::chrono::microseconds(500 + (round * 1733) % 12000));
        ::kill(pid, SIGKILL);
        WaitFor(pid);
    });
}

// Killed in its swap, every time, and the editor saves again before the
// next writer comes: that writer's recovery puts back a save the swap took
// out of place, and undoes none made since.
TEST_P(KilledBesideAnEditor, InItsSwapLosesNoSaveOfTheEditor) {
    KillBesideTheEditor(GetParam(), 600, PROFILE_WRITER_KILLED_AT_SWAP,
                        [](int pid, int, test_support::OutsideWriter& editor) {
                            WaitFor(pid);
                            editor.Pause();
                            editor.Run();
                        });
}

INSTANTIATE_TEST_SUITE_P(Editors, KilledBesideAnEditor,
                         testing::Values(test_support::SaveKind::kRename,
                                         test_support::SaveKind::kInPlace),
                         [](const auto& info) {
                             // The text becomes part of the test's name, where googletest takes
                             // only letters, digits and underscores.
                             return info.param == test_support::SaveKind::kRename ? "rename"
                                                                                  : "in_place";
                         });

} // namespace
