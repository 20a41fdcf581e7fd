/*
 * Turns the program's arguments into a CommandOptions value that main acts on. One pass from left
 * to right collects style options, stops at --help and allows a single dock command, which is
 * stored as a request. The first mistake ends the pass with a usage error. StartsDock is asked
 * later, once main has found no dock running, and decides whether the request starts one or fails.
 */
#include "app/command_options.h"

#include "platform/shell/command_line.h"
#include "platform/text/utf8.h"

#include <charconv>

const char kUsage[] = R"(Usage: quaylet [OPTION]
With no option, starts the dock, or raises the dock that runs already on
this Windows directory.

  --run [COMMAND LINE]  open the dock's Run dialog, holding COMMAND LINE
                        (one argument as typed in Run, or its words as
                        several); starts the dock first when none runs
  --activate            raise the dock and give it the keyboard focus;
                        starts the dock first when none runs
  --start N             start item N (1 the first), as a click on it does
  --quit                close the dock, as its Exit command does
  --reload              read quaylet.ini again, as after an outside edit
  --help                show this help
  -style NAME           the look of dialogs and menus (a Qt style)

Exit status: 0 done; 1 the dock could not be reached or refused; 2 bad usage.
)";

namespace {

using platform::DockMethod;
using platform::DockRequest;

// Builds a fresh result, so style options and a command gathered before the mistake are dropped.
CommandOptions UsageError(std::string error) {
    CommandOptions options;
    options.action = ProgramAction::kUsageError;
    options.error = std::move(error);
    return options;
}

bool IsStyleOption(std::string_view arg) {
    // Dropping one dash lets both spellings share the tests below: "--style=x" becomes "-style=x".
    if (arg.starts_with("--"))
        arg.remove_prefix(1);
    return arg == "-style" || arg.starts_with("-style=");
}

// One argument is the command line as typed; several are its words.
std::string CommandLineOf(const std::vector<std::string_view>& words) {
    // A lone argument stays unquoted, since quoting would turn a program with its parameters into
    // one word.
    if (words.size() == 1)
        return std::string(words[0]);
    std::string line;
    for (std::string_view word : words) {
        if (!line.empty())
            line += ' ';
        line += platform::QuoteCommandLineWord(word);
    }
    return line;
}

std::optional<int> ItemNumber(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "3x" stops early, "+3" and an empty text don't parse, a
    // value too large for int sets the error, and "0" or "-1" falls below 1. No upper limit is
    // checked here.
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

} // namespace

CommandOptions ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (IsStyleOption(arg)) {
            options.styleArgs.emplace_back(arg);
            if (arg.find('=') == std::string_view::npos) {
                if (i + 1 == args.size())
                    return UsageError("-style needs the name of a style");
                // The next argument is taken as the name whatever it looks like, so "-style
                // --help" shows no help.
                options.styleArgs.emplace_back(args[++i]);
            }
            continue;
        }
        if (arg == "--help") {
            options.action = ProgramAction::kHelp;
            return options;
        }
        // Tested before the option is recognised, so "--quit --bogus" reports a second command.
        // --help is handled above and still wins after a command.
        if (options.request)
            return UsageError("one command at a time: " + std::string(arg));
        DockRequest request;
        if (arg == "--run") {
            // Everything after it is the command line, options of the
            // program to run included.
            request.method = DockMethod::kOpenRun;
            // With nothing after --run the range is empty and so is the command line.
            request.commandLine = CommandLineOf({args.begin() + i + 1, args.end()});
            // Measured as Run's box will hold it, and refused as the running
            // dock refuses it, also where this start would become the dock.
            if (const std::optional<std::string> refusal =
                    platform::CommandLineRefusal(platform::TextLength(request.commandLine)))
                return UsageError(*refusal);
            i = args.size();
        } else if (arg == "--activate") {
            request.method = DockMethod::kActivate;
        } else if (arg == "--start") {
            if (i + 1 == args.size())
                return UsageError("--start needs the number of an item");
            const std::optional<int> number = ItemNumber(args[++i]);
            if (!number)
                return UsageError("not an item number: " + std::string(args[i]));
            request.method = DockMethod::kStartItem;
            request.item = *number;
        } else if (arg == "--quit") {
            request.method = DockMethod::kQuit;
        } else if (arg == "--reload") {
            request.method = DockMethod::kReload;
        } else {
            return UsageError("unknown option: " + std::string(arg));
        }
        options.request = request;
    }
    return options;
}

// CDockApp::InitInstance treats a request other than kOpenRun as kActivate, so a method added here
// needs its own branch there.
bool StartsDock(const platform::DockRequest& request) {
    return request.method == DockMethod::kOpenRun || request.method == DockMethod::kActivate;
}
