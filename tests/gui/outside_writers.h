#pragma once
// Programs beside the dock that save quaylet.ini on their own, each its own
// key "Save" in its own section: an editor that writes a temporary file and
// renames it over the file, one that truncates the file and rewrites it in
// place (as shell redirection and nano do), and quaylet-profile. Each saves
// the numbers 1, 2, 3 ... on a thread of its own while it is let run; the
// session pauses them to check the file.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace docktest {

enum class SaveKind { kRename, kInPlace, kProfileTool };

class OutsideWriter final {
public:
    // PROFILE_TOOL is quaylet-profile's path, used by kProfileTool.
    OutsideWriter(SaveKind kind, std::string windowsDir, std::string section,
                  std::string profileTool);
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

private:
    void Loop();
    bool Save(int number);
    // The editors' save: read, change the one line, and write only when the
    // file is still as read, as an editor that checks before saving does.
    bool EditorSave(int number);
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
    std::thread m_thread;
};

} // namespace docktest
