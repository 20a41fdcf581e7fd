#pragma once
// Reading what the start recorder wrote about how it was started, and
// running the GLib main loop while started programs are reaped.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glib.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct StartRecord {
    long long time = 0;
    int pid = 0;
    int ppid = 0;
    int sid = 0;
    std::string cwd;
    std::string fds;
    std::string sigblk;
    std::string sigign;
    std::vector<std::string> args;
    std::vector<std::string> env; // "NAME=value"
};

inline std::optional<StartRecord> ReadStartRecord(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    StartRecord record;
    std::string field;
    while (std::getline(in, field, '\0')) {
        const std::size_t eq = field.find('=');
        const std::string key = field.substr(0, eq);
        const std::string value = field.substr(eq + 1);
        if (key == "time")
            record.time = std::stoll(value);
        else if (key == "pid")
            record.pid = std::stoi(value);
        else if (key == "ppid")
            record.ppid = std::stoi(value);
        else if (key == "sid")
            record.sid = std::stoi(value);
        else if (key == "cwd")
            record.cwd = value;
        else if (key == "fds")
            record.fds = value;
        else if (key == "sigblk")
            record.sigblk = value;
        else if (key == "sigign")
            record.sigign = value;
        else if (key == "arg")
            record.args.push_back(value);
        else if (key == "env")
            record.env.push_back(value);
    }
    return record;
}

// Takes away a finished record from DIR, if one is there. The recorder
// writes each record under another name first and renames it when whole.
inline std::optional<StartRecord> TakeStartRecord(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".rec") {
            std::optional<StartRecord> record = ReadStartRecord(entry.path());
            std::filesystem::remove(entry.path());
            return record;
        }
    return std::nullopt;
}

// Runs the default GLib main context until DONE holds or SECONDS pass;
// returns whether DONE held.
inline bool RunMainLoopUntil(const std::function<bool()>& done, int seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A short timer bounds each wait; the loop only runs in tests.
        GSource* timer = g_timeout_source_new(10);
        g_source_set_callback(
            timer, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(timer, nullptr);
        g_main_context_iteration(nullptr, TRUE);
        g_source_destroy(timer);
        g_source_unref(timer);
    }
    return true;
}
