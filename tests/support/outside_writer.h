#pragma once
// Programs beside the dock that save quaylet.ini on their own, each the key
// "Save" of a section of its own: an editor that writes a temporary file and
// puts it in place of the file, one that rewrites the file in place (as shell
// redirection and nano do), and quaylet-profile. Each saves the numbers 1, 2,
// 3 ... on a thread of its own while it is let run; a test pauses them to
// check the file.
//
// The editors undo no save themselves where they can help it, so that a save
// found lost is one that the profile engine's writes lost: the renaming
// editor swaps its file in and puts back a file that is not the one it read,
// and the in-place editor reads and writes through one open file. The one
// loss an editor cannot help (its file was replaced again before it could put
// back the one it swapped out) it counts in Overwrites.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

enum class SaveKind { kRename, kInPlace, kProfileTool };

class OutsideWriter final {
public:
    // PROFILE_TOOL is quaylet-profile's path, used by kProfileTool.
    OutsideWriter(SaveKind kind, std::string windowsDir, std::string section,
                  std::string profileTool = {});
    ~OutsideWriter();
    OutsideWriter(const OutsideWriter&) = delete;
    OutsideWriter& operator=(const OutsideWriter&) = delete;

    void Run();
    // Returns once the writer has made a save since Run and has none in
    // flight.
    void Pause();

    const std::string& Section() const { return m_section; }
    // The number of the last save that reported success; 0 before any.
    int LastSaved() const { return m_lastSaved; }
    // Saves of others that this writer took out of place and could not put
    // back.
    int Overwrites() const { return m_overwrites; }

private:
    void Loop();
    bool Save(int number);
    bool RenameSave(int number);
    bool InPlaceSave(int number);
    bool ToolSave(int number);

    const SaveKind m_kind;
    const std::string m_dir;
    const std::string m_section;
    const std::string m_tool;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_running = false;
    bool m_stopping = false;
    bool m_saving = false;
    bool m_savedSinceRun = true;
    int m_lastSaved = 0;
    int m_overwrites = 0;
    std::thread m_thread;
};

} // namespace test_support
