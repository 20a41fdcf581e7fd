// quaylet-profile: reads and writes initialisation files through the dock's
// own profile engine, for users and scripts.

#include "config/ini_names.h"
#include "platform/profile/ini_profile.h"
#include "platform/profile/profile_document.h"
#include "platform/profile/profile_path.h"
#include "platform/windows_dir/windows_dir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs one command from the command line against an initialisation file. main hands the arguments
// to Run, which finds the command in a table, takes an optional file name, checks the operand
// count and builds a profile on the Windows directory. Reads print one line through PrintLine;
// changes first pass the name and value checks and then go through Write, which reports the
// engine's error. Each step returns an exit status instead of ending the process, so main can
// still flush standard output and turn a lost result into a failure.
constexpr std::string_view kHelp =
    "Usage: quaylet-profile COMMAND [--file NAME] ARGUMENTS\n"
    "Reads and writes the dock's initialisation files.\n"
    "\n"
    "  get SECTION KEY [DEFAULT]   print the value (DEFAULT or nothing when missing)\n"
    "  getint SECTION KEY DEFAULT  print the value as a signed 32-bit number\n"
    "  set SECTION KEY VALUE       set the value\n"
    "  delete SECTION KEY          remove the key\n"
    "  delete-section SECTION      remove the section with all its keys\n"
    "  --help                      show this text\n"
    "\n"
    "--file NAME names the file (default quaylet.ini). A name without a directory\n"
    "lies in the Windows directory: $QUAYLET_WINDIR, else $XDG_CONFIG_HOME/quaylet,\n"
    "else ~/.config/quaylet.\n"
    "Exit status: 0 on success, 1 when a write or the output failed, 2 on bad usage.\n";

// The counts cover only the operands, without the command name and the --file pair. Run reads
// operands[0] for each command, so minArguments must be at least 1.
struct Command {
    std::string_view name;
    std::size_t minArguments;
    std::size_t maxArguments;
    std::string_view arguments;
};

constexpr Command kCommands[] = {
    {"get", 2, 3, "SECTION KEY [DEFAULT]"}, {"getint", 3, 3, "SECTION KEY DEFAULT"},
    {"set", 3, 3, "SECTION KEY VALUE"},     {"delete", 2, 2, "SECTION KEY"},
    {"delete-section", 1, 1, "SECTION"},
};

// Returns the bad-usage status so that a caller can report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "quaylet-profile: %s (see quaylet-profile --help)\n", message.c_str());
    return 2;
}

// The length is passed explicitly because a string_view need not end in a NUL. Write errors are
// not checked here; they stay on the stream, where main looks for them.
void PrintLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// Takes the whole text or nothing: "12x" stops at the x and is refused, and 2147483648 fits long
// long but not 32 bits. Empty text needs its own test, since strtoll would stop at once on the
// terminator and give 0.
std::optional<std::int32_t> ParseInt32(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // reject a good number.
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A missing value removes the key, and a missing key as well removes the whole section.
int Write(platform::IniProfile& profile, const std::string& section,
          std::optional<std::string_view> key, std::optional<std::string_view> value,
          const std::string& file) {
    if (profile.WritePrivateProfileString(section, key, value, file))
        return 0;
    std::fprintf(stderr, "quaylet-profile: cannot write %s: %s\n", file.c_str(),
                 profile.LastError().c_str());
    return 1;
}

int Run(const std::vector<std::string>& args) {
    if (args.empty())
        return UsageError("missing command");
    if (args[0] == "--help" || args[0] == "-h") {
        std::fwrite(kHelp.data(), 1, kHelp.size(), stdout);
        return 0;
    }
    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
        if (candidate.name == args[0])
            command = &candidate;
    }
    if (!command)
        return UsageError("unknown command '" + args[0] + "'");
    std::string file(config::kIniFile);
    std::size_t first = 1;
    // The option counts only directly after the command: "get --file a.ini S K" leaves the
    // operands S and K, while "get S K --file a.ini" has four and is refused.
    if (args.size() > 1 && args[1] == "--file") {
        if (args.size() < 3 || args[2].empty())
            return UsageError("--file needs a file name");
        file = args[2];
        first = 3;
    }
    const std::vector<std::string> operands(args.begin() + static_cast<std::ptrdiff_t>(first),
                                            args.end());
    if (operands.size() < command->minArguments || operands.size() > command->maxArguments)
        return UsageError(std::string(command->name) + " takes " + std::string(command->arguments));
    const std::string& section = operands[0];
    // Only a bare file name lies in the Windows directory.
    const std::optional<std::string> windowsDirectory = platform::WindowsDirectory();
    if (!windowsDirectory && platform::IsBareProfileName(file)) {
        std::fprintf(stderr, "quaylet-profile: %s\n", platform::NoWindowsDirectoryReason().c_str());
        return 1;
    }
    // The empty fallback is reached only when the file name carries its own directory.
    platform::IniProfile profile(windowsDirectory.value_or(std::string()));
    // A read of a name no line can hold gives the default like any missing
    // key; only a write of one is refused.
    if (command->name == "get") {
        PrintLine(profile.GetPrivateProfileString(section, operands[1],
                                                  operands.size() > 2 ? operands[2] : "", file));
        return 0;
    }
    if (command->name == "getint") {
        // The default is checked before the read, so a bad one is refused even when the key
        // exists.
        std::optional<std::int32_t> defaultValue = ParseInt32(operands[2]);
        if (!defaultValue)
            return UsageError("DEFAULT must be a decimal number: '" + operands[2] + "'");
        PrintLine(std::to_string(
            profile.GetPrivateProfileInt(section, operands[1], *defaultValue, file)));
        return 0;
    }
    // delete-section has a single operand, so the key is tested only when there is one.
    if (!platform::IsWritableSectionName(section) ||
        (operands.size() > 1 && !platform::IsWritableKeyName(operands[1])))
        return UsageError(
            "names cannot hold line breaks or NULs, nor a key \"=\" or a leading \"[\"");
    if (command->name == "set") {
        if (!platform::IsWritableValue(operands[2]))
            return UsageError("a value cannot hold line breaks");
        return Write(profile, section, operands[1], operands[2], file);
    }
    if (command->name == "delete")
        return Write(profile, section, operands[1], std::nullopt, file);
    // Any command without a branch above ends here, so a new table entry needs its own return
    // earlier or it would delete the section.
    return Write(profile, section, std::nullopt, std::nullopt, file);
}

} // namespace

int main(int argc, char** argv) {
    int status = Run(std::vector<std::string>(argv + 1, argv + argc));
    // A value that never reached its reader (a full disk, a closed pipe) is
    // a failure, not a success with nothing printed.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quaylet-profile: cannot write the output: %s\n",
                     std::strerror(errno));
        // An earlier failure status, such as 2 for bad usage, is kept.
        if (status == 0)
            status = 1;
    }
    return status;
}
