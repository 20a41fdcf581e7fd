/*
 * Drives a background thread that rewrites one number in an ini file over and over, either by
 * editing the bytes itself or by running a tool as a child process. Run and Pause only flip flags
 * under the mutex; Loop waits on them and does the file work with the mutex released. Both sides
 * share one condition variable, so every flag change is followed by notify_all. A number moves on
 * only after a save reports success, so a failed one is tried again.
 */
#include "outside_writers.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace docktest {

namespace {

std::optional<std::string> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    if (got < 0)
        return std::nullopt;
    return bytes;
}

// A write may take only part of the bytes, so the loop resumes at the offset reached; a signal
// interruption retries, other errors give up.
bool WriteWhole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// BYTES with the section's one line set to "Save=NUMBER"; the section is
// added at the end when it is missing.
std::string WithSave(std::string bytes, const std::string& section, int number) {
    const std::string header = "[" + section + "]\n";
    const std::string line = "Save=" + std::to_string(number);
    const std::size_t at = bytes.find(header);
    if (at == std::string::npos) {
        if (!bytes.empty() && bytes.back() != '\n')
            bytes += '\n';
        return bytes + header + line + "\n";
    }
    // For section A and number 4, "[A]\nSave=3\nX=1\n" has start 4 and end 10, so those six
    // characters become "Save=4" and X stays. Save is recognised only directly below the header;
    // otherwise a new line goes in there.
    const std::size_t start = at + header.size();
    if (bytes.compare(start, 5, "Save=") != 0)
        return bytes.insert(start, line + "\n");
    const std::size_t end = bytes.find('\n', start);
    return bytes.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
}

} // namespace

// The thread member is declared last, so the mutex and flags exist before Loop first touches them.
OutsideWriter::OutsideWriter(SaveKind kind, std::string windowsDir, std::string section,
                             std::string profileTool)
    : m_kind(kind), m_dir(std::move(windowsDir)), m_section(std::move(section)),
      m_tool(std::move(profileTool)), m_thread([this] { Loop(); }) {}

// Loop looks at the stop flag only between saves, so the join waits for a save in progress to
// finish.
OutsideWriter::~OutsideWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void OutsideWriter::Run() {
    {
        std::lock_guard lock(m_mutex);
        m_running = true;
        m_savedSinceRun = false;
    }
    m_changed.notify_all();
}

void OutsideWriter::Pause() {
    std::unique_lock lock(m_mutex);
    m_running = false;
    // A failed attempt satisfies this too, so Pause does not hang when the file cannot be saved.
    m_changed.wait(lock, [this] { return m_savedSinceRun && !m_saving; });
}

void OutsideWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A pause asked for early still waits for one save.
        m_changed.wait(lock, [this] { return m_running || !m_savedSinceRun || m_stopping; });
        if (m_stopping)
            return;
        m_saving = true;
        const int number = m_lastSaved + 1;
        // Saving without the lock lets Run, Pause and the destructor set their flags meanwhile;
        // m_saving tells Pause that work is in flight.
        lock.unlock();
        const bool saved = Save(number);
        lock.lock();
        if (saved)
            m_lastSaved = number;
        m_saving = false;
        m_savedSinceRun = true;
        m_changed.notify_all();
        // Saves come often, but not so close together that the dock could
        // never find the file at rest.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
    }
}

bool OutsideWriter::Save(int number) {
    return m_kind == SaveKind::kProfileTool ? ToolSave(number) : EditorSave(number);
}

bool OutsideWriter::EditorSave(int number) {
    const std::string path = m_dir + "/quaylet.ini";
    const std::optional<std::string> before = ReadWhole(path);
    if (!before)
        return false;
    const std::string after = WithSave(*before, m_section, number);
    // A difference here means somebody else saved in between; writing now would undo their change,
    // so this attempt fails instead.
    if (ReadWhole(path) != before)
        return false;
    if (m_kind == SaveKind::kInPlace) {
        // Truncation empties the file at once, so a reader can meet it empty or half written until
        // WriteWhole is done.
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        const bool written = fd >= 0 && WriteWhole(fd, after);
        return fd >= 0 && ::close(fd) == 0 && written;
    }
    // The section in the name keeps writers of different sections off each other's temporary, and
    // the shared directory lets rename replace the file in one step.
    const std::string temporary = m_dir + "/.quaylet.ini." + m_section;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool written = fd >= 0 && WriteWhole(fd, after) && ::fsync(fd) == 0;
    return fd >= 0 && ::close(fd) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

bool OutsideWriter::ToolSave(int number) {
    const std::string value = std::to_string(number);
    std::vector<std::string> arguments = {m_tool, "set", m_section, "Save", value};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"QUAYLET_WINDIR=" + m_dir};
    for (char** variable = environ; *variable; ++variable)
        if (std::string_view(*variable).substr(0, 15) != "QUAYLET_WINDIR=")
            environment.emplace_back(*variable);
    // These pointers refer into the strings of environment, which must not change until the spawn
    // has returned.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child;
    if (::posix_spawn(&child, m_tool.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal counts as a failed save, as does a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace docktest
