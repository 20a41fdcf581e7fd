// The profile calls the dock makes on a realistic quaylet.ini, timed beside
// the same work done with GLib's GKeyFile in the same run: once call for call
// (a load per read; a load, a set and a save per write, as the dock's one key
// per write asks) and once as GKeyFile is usually used (one load, then all
// reads; all sets, then one save). Medians of repeated rounds.

#include "bench_line.h"
#include "bench_support.h"
#include "platform/profile/ini_profile.h"
#include "temp_dir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glib.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The bare name goes to IniProfile, which is given the directory separately, while the GKeyFile
// side opens windir + "/" + kFile. Both must reach the same file.
constexpr const char* kFile = "quaylet.ini";
constexpr int kItems = 50;

// The value does three jobs: it is what RealisticFile stores, the default passed on reads, and the
// starting point that WritePrefsCalls changes.
struct Setting {
    const char* key;
    int value;
};

// Apart from the button size of 50, each value is 0 or 1, and WritePrefsCalls depends on that. The
// values add up to 54, the first part of the start-up result.
const Setting kPreferences[] = {
    {"Double Click On Dock", 1}, {"Keep Dock In Front", 0},
    {"Drop Files", 1},           {"Prompt Upon Exiting Windows", 1},
    {"Enable Sound Support", 1}, {"Dock Position", 0},
    {"Dock Offset", 0},          {"Button Size", 50},
};

// Item numbers start at 1, so the loops over items run from 1 up to and including the count.
std::string ItemKey(int line) {
    return "Item #" + std::to_string(line);
}

// ItemLine(3, 0) gives "/usr/bin/program3,0,/usr/bin/program3,--new-window
// --round=0,/home/user,,0,1~". With the same round, the same line number gives identical text, so
// InsertCalls can rebuild an item without reading it from the file.
std::string ItemLine(int line, int round) {
    const std::string program = "/usr/bin/program" + std::to_string(line);
    return program + ",0," + program + ",--new-window --round=" + std::to_string(round) +
           ",/home/user,,0,1~";
}

// The file as the dock leaves it: nine preferences and fifty items.
std::string RealisticFile() {
    std::string text = "[Preferences]\n";
    for (const Setting& s : kPreferences)
        text += std::string(s.key) + "=" + std::to_string(s.value) + "\n";
    // The version is the ninth preference and already holds the value WritePrefsCalls writes last.
    // The literal 50 must agree with kItems, because both readers take their loop limit from this
    // key.
    text += "INI Version=4.0\n[Main Dock]\nNumber Of Items=50\n";
    for (int line = 1; line <= kItems; ++line)
        text += ItemKey(line) + "=" + ItemLine(line, 0) + "\n";
    return text;
}

void Restore(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are handed over
    // and the file closed before the caller starts its clock.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One write of the work: section, key, value.
struct WriteCall {
    // Only a pointer is held here, so the section must be a string literal or otherwise outlive
    // the call list; key and value are owned copies.
    const char* section;
    std::string key;
    std::string value;
};

// WritePrefs: the eight settings, each changed, then "INI Version".
std::vector<WriteCall> WritePrefsCalls() {
    std::vector<WriteCall> calls;
    // Each write must differ from the stored value: 50 becomes 80, and the others flip through 1 -
    // value, so 1 becomes 0 and 0 becomes 1. A new setting with another value would need its own
    // case.
    for (const Setting& s : kPreferences)
        calls.push_back({"Preferences", s.key, std::to_string(s.value == 50 ? 80 : 1 - s.value)});
    calls.push_back({"Preferences", "INI Version", "4.0"});
    return calls;
}

// Inserting at position 0: lines 51 down to 2 get the items above them, line
// 1 the empty item, then the count.
std::vector<WriteCall> InsertCalls() {
    std::vector<WriteCall> calls;
    for (int line = kItems + 1; line >= 2; --line)
        calls.push_back({"Main Dock", ItemKey(line), ItemLine(line - 1, 0)});
    calls.push_back({"Main Dock", ItemKey(1), ",-1,,,,,0,1~"});
    // The count goes last, so at no point does the file announce more items than it holds. With
    // the 50 moved lines and the empty item this makes 52 writes.
    calls.push_back({"Main Dock", "Number Of Items", std::to_string(kItems + 1)});
    return calls;
}

// --- ours -------------------------------------------------------------------

std::string OursStartup(const std::string& windir) {
    platform::IniProfile profile(windir); // a dock starting: nothing cached yet
    long sum = 0;
    for (const Setting& s : kPreferences)
        sum += profile.GetPrivateProfileInt("Preferences", s.key, s.value, kFile);
    const int count = profile.GetPrivateProfileInt("Main Dock", "Number Of Items", 0, kFile);
    std::string last;
    for (int line = 1; line <= count; ++line)
        last = profile.GetPrivateProfileString("Main Dock", ItemKey(line), ",-1,,,,,0,1~", kFile);
    // The result is sum, count and last item, here "54/50/" followed by the text of item 50.
    // KeyFileStartup must build its string in the same form, since main compares the two.
    return std::to_string(sum) + "/" + std::to_string(count) + "/" + last;
}

void OursWrites(const std::string& windir, const std::vector<WriteCall>& calls) {
    // One profile object serves the whole list, yet each key is still a separate write call, as
    // the dock makes them.
    platform::IniProfile profile(windir);
    for (const WriteCall& c : calls) {
        if (!profile.WritePrivateProfileString(c.section, c.key, c.value, kFile)) {
            std::fprintf(stderr, "bench_profile: write failed: %s\n", profile.LastError().c_str());
            std::exit(1);
        }
    }
}

// --- GKeyFile ---------------------------------------------------------------

GKeyFile* Load(const std::string& path) {
    // The caller owns the returned key file and must release it with g_key_file_free.
    GKeyFile* file = g_key_file_new();
    // Comments are kept because the same object may be saved again, and a load without this flag
    // would drop them from the rewritten file.
    if (!g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_KEEP_COMMENTS, nullptr)) {
        std::fprintf(stderr, "bench_profile: GKeyFile cannot load %s\n", path.c_str());
        std::exit(1);
    }
    return file;
}

// Saving leaves ownership with the caller, who still has to free the key file.
void Save(GKeyFile* file, const std::string& path) {
    if (!g_key_file_save_to_file(file, path.c_str(), nullptr)) {
        std::fprintf(stderr, "bench_profile: GKeyFile cannot save %s\n", path.c_str());
        std::exit(1);
    }
}

int GetInt(GKeyFile* file, const char* section, const char* key, int defaultValue) {
    // The getter returns 0 on failure, which is also a valid setting, so only the error tells a
    // missing or malformed number from a real 0.
    GError* error = nullptr;
    int value = g_key_file_get_integer(file, section, key, &error);
    if (error) {
        g_error_free(error);
        return defaultValue;
    }
    return value;
}

std::string GetString(GKeyFile* file, const char* section, const char* key) {
    gchar* value = g_key_file_get_string(file, section, key, nullptr);
    // A missing key gives a null pointer, from which std::string must not be built; g_free accepts
    // null.
    std::string text = value ? value : "";
    g_free(value);
    return text;
}

// Call for call opens the file for every read; batched opens it once.
std::string KeyFileStartup(const std::string& path, bool batched) {
    GKeyFile* shared = batched ? Load(path) : nullptr;
    // Runs one read either on the shared key file or on one loaded and freed just for it, so the
    // callback must not keep the pointer. Call for call, the 8 + 1 + 50 reads cost 59 loads.
    auto with = [&](const std::function<void(GKeyFile*)>& read) {
        GKeyFile* file = batched ? shared : Load(path);
        read(file);
        if (!batched)
            g_key_file_free(file);
    };
    long sum = 0;
    for (const Setting& s : kPreferences)
        with([&](GKeyFile* f) { sum += GetInt(f, "Preferences", s.key, s.value); });
    int count = 0;
    with([&](GKeyFile* f) { count = GetInt(f, "Main Dock", "Number Of Items", 0); });
    std::string last;
    for (int line = 1; line <= count; ++line)
        with([&](GKeyFile* f) { last = GetString(f, "Main Dock", ItemKey(line).c_str()); });
    if (shared)
        g_key_file_free(shared);
    return std::to_string(sum) + "/" + std::to_string(count) + "/" + last;
}

// Batched, all sets share one load and one save; otherwise each call has its own, so the 52 insert
// writes mean 52 loads and 52 saves. The save is unconditional, even when the value set equals the
// old one.
void KeyFileWrites(const std::string& path, const std::vector<WriteCall>& calls, bool batched) {
    GKeyFile* file = batched ? Load(path) : nullptr;
    for (const WriteCall& c : calls) {
        if (!batched)
            file = Load(path);
        g_key_file_set_string(file, c.section, c.key.c_str(), c.value.c_str());
        if (!batched) {
            Save(file, path);
            g_key_file_free(file);
        }
    }
    if (batched) {
        Save(file, path);
        g_key_file_free(file);
    }
}

// --- measuring --------------------------------------------------------------

// Microseconds of WORK, the median of ROUNDS; PREPARE runs untimed before each.
double Time(int rounds, const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        // Write rounds need the original file back each time. Without it, the second round would
        // find its values already stored, and a write that changes nothing touches no file.
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return bench::Median(std::move(samples));
}

// The three are timed one after the other, in this order.
void Row(const char* operation, const std::function<double()>& timeOurs,
         const std::function<double()>& timeCallForCall,
         const std::function<double()>& timeBatched) {
    // The timings come in as functions and run in separate statements because C++ leaves the
    // evaluation order of function arguments open.
    const double ours = timeOurs();
    const double callForCall = timeCallForCall();
    const double batched = timeBatched();
    // A ratio below 1 means ours is faster: 50 us against 200 us prints 0.25.
    std::printf("%-38s %10.1f %16.1f %7.2f %16.1f %7.2f\n", operation, ours, callForCall,
                ours / callForCall, batched, ours / batched);
    // Both BENCH lines carry the same figure name and differ in the peer, so the peer name is what
    // tells them apart.
    bench::PrintLine(std::string("profile: ") + operation, ours, "us", "GKeyFile call for call",
                     callForCall);
    bench::PrintLine(std::string("profile: ") + operation, ours, "us", "GKeyFile batched", batched);
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const test_support::TempDir windirDir;
    const std::string& windir = windirDir.Path();
    const std::string path = windir + "/" + kFile;
    const std::string original = RealisticFile();
    Restore(path, original);

    // The same answers from both, or the comparison means nothing.
    if (OursStartup(windir) != KeyFileStartup(path, false) ||
        OursStartup(windir) != KeyFileStartup(path, true)) {
        std::fprintf(stderr, "bench_profile: GKeyFile reads differently\n");
        return 1;
    }
    // A parse is kept only for a file unchanged for a moment, as at start-up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // With an odd number of rounds, the middle sample is itself a measured time.
    const int readRounds = smoke ? 1 : 301;
    const int writeRounds = smoke ? 1 : 31;
    // Reads leave the file as it is, so they need no restore. Rewriting it before each round would
    // also make it freshly changed again, which the pause above is there to avoid.
    const auto nothing = [] {};
    const auto restore = [&] { Restore(path, original); };
    // Both lists are built once, before timing, so putting the strings together is not charged to
    // either side.
    const std::vector<WriteCall> prefs = WritePrefsCalls();
    const std::vector<WriteCall> insert = InsertCalls();

    std::printf(
        "profile calls on a quaylet.ini of 9 preferences and 50 items (%zu bytes);\n"
        "median microseconds of %d read rounds and %d write rounds; ratio = ours / GKeyFile\n\n",
        original.size(), readRounds, writeRounds);
    std::printf("%-38s %10s %16s %7s %16s %7s\n", "operation", "ours (us)", "GKeyFile (us)",
                "ratio", "GKeyFile (us)", "ratio");
    std::printf("%-38s %10s %16s %7s %16s %7s\n", "", "", "call for call", "", "batched", "");
    // This row must come before the write rows: they restore the file before each round but not
    // after the last, so later reads would see changed settings or 51 items.
    Row(
        "start-up reads (8 + 1 + 50 calls)",
        [&] { return Time(readRounds, nothing, [&] { OursStartup(windir); }); },
        [&] { return Time(readRounds, nothing, [&] { KeyFileStartup(path, false); }); },
        [&] { return Time(readRounds, nothing, [&] { KeyFileStartup(path, true); }); });
    // Eight of the writes change a value; the ninth, the version, does not.
    Row(
        "WritePrefs (9 writes)",
        [&] { return Time(writeRounds, restore, [&] { OursWrites(windir, prefs); }); },
        [&] { return Time(writeRounds, restore, [&] { KeyFileWrites(path, prefs, false); }); },
        [&] { return Time(writeRounds, restore, [&] { KeyFileWrites(path, prefs, true); }); });
    Row(
        "insert at 0 of 50 items (52 writes)",
        [&] { return Time(writeRounds, restore, [&] { OursWrites(windir, insert); }); },
        [&] { return Time(writeRounds, restore, [&] { KeyFileWrites(path, insert, false); }); },
        [&] { return Time(writeRounds, restore, [&] { KeyFileWrites(path, insert, true); }); });
    std::printf(
        "\nours: every write that changes the file is durable: read-modify-write under a lock,\n"
        "  temporary file, fsync, rename, fsync of the directory; a write that changes nothing\n"
        "  (\"INI Version\"=4.0 here) touches no file. Reads re-check the file with fstat on\n"
        "  every call and parse it again only when it changed.\n"
        "GKeyFile: g_key_file_save_to_file rewrites the whole file through g_file_set_contents:\n"
        "  temporary file, rename, and (GLib 2.74, replacing a non-empty file on ext4, as seen\n"
        "  with strace) fsync of the new file and of the directory; no lock. Call for call it\n"
        "  loads the whole file for every call.\n");
    return 0;
}
