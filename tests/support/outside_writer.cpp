#include "outside_writer.h"

#include "child_process.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

namespace {

// Every descriptor here is closed on exec (O_CLOEXEC): the test starts child
// programs meanwhile, and one that inherited the file open for writing would
// count as a writer of it for as long as it runs.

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
    const std::size_t start = at + header.size();
    if (bytes.compare(start, 5, "Save=") != 0)
        return bytes.insert(start, line + "\n");
    const std::size_t end = bytes.find('\n', start);
    return bytes.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
}

bool WriteAt(int fd, const std::string& bytes, std::size_t from, std::size_t to) {
    while (from < to) {
        const ssize_t put = ::pwrite(fd, bytes.data() + from, to - from, static_cast<off_t>(from));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        from += static_cast<std::size_t>(put);
    }
    return true;
}

std::optional<std::string> ReadFrom(int fd) {
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

struct stat StatOf(int fd) {
    struct stat st {};
    ::fstat(fd, &st);
    return st;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

OutsideWriter::OutsideWriter(SaveKind kind, std::string windowsDir, std::string section,
                             std::string profileTool)
    : m_kind(kind), m_dir(std::move(windowsDir)), m_section(std::move(section)),
      m_tool(std::move(profileTool)), m_thread([this] { Loop(); }) {}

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
        lock.unlock();
        const bool saved = Save(number);
        lock.lock();
        if (saved)
            m_lastSaved = number;
        m_saving = false;
        m_savedSinceRun = true;
        m_changed.notify_all();
        // Saves come far more often than any person saves, at uneven
        // moments, but not so close together that the dock could never find
        // the file at rest for the time a write takes to reach the disk.
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + (number * 7919) % 8000));
        lock.lock();
    }
}

bool OutsideWriter::Save(int number) {
    switch (m_kind) {
    case SaveKind::kRename:
        return RenameSave(number);
    case SaveKind::kInPlace:
        return InPlaceSave(number);
    case SaveKind::kProfileTool:
        return ToolSave(number);
    }
    return false;
}

// Reads the file, writes the new bytes to a temporary file and swaps it in.
// Should the file swapped out not be the one read, a save came in between:
// it goes back, and the save is made again on it.
bool OutsideWriter::RenameSave(int number) {
    const std::string path = m_dir + "/quaylet.ini";
    const std::string temporary = m_dir + "/.quaylet.ini." + m_section;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int read = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (read < 0)
            return false;
        const std::optional<std::string> before = ReadFrom(read);
        const struct stat readStat = StatOf(read);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string after = WithSave(before.value_or(""), m_section, number);
        bool ok = before && fd >= 0 && WriteAt(fd, after, 0, after.size()) && ::fsync(fd) == 0;
        const struct stat written = StatOf(fd);
        ok = fd >= 0 && ::close(fd) == 0 && ok &&
             ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
        if (!ok) {
            ::close(read);
            ::unlink(temporary.c_str());
            return false;
        }
        const int out = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
        const bool asRead = out >= 0 && SameFile(StatOf(out), readStat) && ReadFrom(out) == before;
        ::close(out);
        ::close(read);
        if (asRead) {
            ::unlink(temporary.c_str());
            return true;
        }
        // The save that came in between goes back. Should yet another save
        // have replaced this one meanwhile, the swap took that newer one out
        // instead: a loss this editor caused, counted apart.
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) ==
            0) {
            const int back = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
            if (back < 0 || !SameFile(StatOf(back), written))
                ++m_overwrites;
            if (back >= 0)
                ::close(back);
        }
        ::unlink(temporary.c_str());
    }
    return false;
}

// Opens the file, reads it and rewrites it through the same descriptor, the
// second half some milliseconds after the first, as over a slow disk, longer
// than a write of the dock takes.
bool OutsideWriter::InPlaceSave(int number) {
    const std::string path = m_dir + "/quaylet.ini";
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::optional<std::string> before = ReadFrom(fd);
    bool ok = before.has_value();
    if (ok) {
        const std::string after = WithSave(*before, m_section, number);
        const std::size_t half = after.size() / 2;
        ok = ::ftruncate(fd, 0) == 0 && WriteAt(fd, after, 0, half);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ok = ok && WriteAt(fd, after, half, after.size());
    }
    return ::close(fd) == 0 && ok;
}

bool OutsideWriter::ToolSave(int number) {
    return RunChild(m_tool, {"set", m_section, "Save", std::to_string(number)}, m_dir).exitCode ==
           0;
}

} // namespace test_support
