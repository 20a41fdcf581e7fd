// quaylet-icon: looks into icon sources and pulls icons out of them through
// the dock's own icon service, for users, tests and checks.

#include "platform/icons/icon_tool.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

constexpr char kHelp[] =
    "Usage: quaylet-icon count FILE\n"
    "       quaylet-icon list FILE\n"
    "       quaylet-icon extract FILE INDEX OUT.png\n"
    "Looks into the icons of .ico files, Windows programs and libraries (PE and\n"
    "16-bit NE), images, desktop entries and Linux programs.\n"
    "\n"
    "  count    print the number of icons in FILE\n"
    "  list     print one line per icon: its index and its images (width x height\n"
    "           and bits per pixel), or \"image\" for images and theme icons\n"
    "  extract  write icon INDEX (from 0) as a 32 x 32 PNG file\n"
    "\n"
    "A FILE without a directory is looked for as the dock looks for programs: the\n"
    "current directory, the Windows directory, PATH, then desktop entries.\n"
    "Exit status: 0 on success, 1 when there is no such icon, 2 on bad usage.\n";

int Usage(const char* problem) {
    std::fprintf(stderr, "quaylet-icon: %s\n%s", problem, kHelp);
    return 2;
}

// Returns 0 even when the tool finds no icons, in which case nothing is printed. An entry without
// a value is an image, and an entry with an empty list is an icon whose images could not be read,
// so the null test has to come before the entry is dereferenced. A two-image icon gives a line
// such as "0: 32x32 4bpp, 16x16 32bpp png".
int List(const platform::IconTool& tool, const std::string& file) {
    auto icons = tool.List(file);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::string line = std::to_string(i) + ":";
        if (!icons[i]) {
            line += " image";
        } else if (icons[i]->empty()) {
            line += " no readable image";
        } else {
            for (std::size_t k = 0; k < icons[i]->size(); ++k) {
                const auto& image = (*icons[i])[k];
                line += (k ? ", " : " ") + std::to_string(image.width) + "x" +
                        std::to_string(image.height) + " " + std::to_string(image.bpp) + "bpp";
                if (image.format == platform::IconImageFormat::kPng)
                    line += " png";
            }
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// The index is checked before the file is touched, so a bad number is bad usage (2), while a
// failed extraction or save gives 1.
int Extract(platform::IconTool& tool, const std::string& file, std::string_view indexText,
            const std::string& out) {
    int index = -1;
    auto [end, error] =
        std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // from_chars stops at the first character it cannot use, so "3x" parses as 3 and only the end
    // test refuses it; a number too large for int sets the error. "-1" parses cleanly and must be
    // refused here, because the service takes index -1 as a request for the icon count.
    if (error != std::errc() || end != indexText.data() + indexText.size() || index < 0)
        return Usage("INDEX must be a number from 0");
    platform::IconHandle icon(tool.Service(), tool.Service().ExtractIcon(file, index));
    // This handle value is tested apart from the empty handle so that a file of the wrong sort and
    // an index past the last icon get different messages.
    if (icon.Get() == platform::kNotAnIconFile) {
        std::fprintf(stderr, "quaylet-icon: %s is no icon, program or library file\n",
                     file.c_str());
        return 1;
    }
    if (!icon) {
        std::fprintf(stderr, "quaylet-icon: %s has no icon %d\n", file.c_str(), index);
        return 1;
    }
    if (!tool.SavePng(icon.Get(), out)) {
        std::fprintf(stderr, "quaylet-icon: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before the argument count, since a lone --help has an argc of 2 and would otherwise
    // be reported as a missing FILE.
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc < 3)
        return Usage("missing command or FILE");
    std::string_view command = argv[1];
    // argc counts the program name too: "count FILE" makes 3 and "extract FILE INDEX OUT.png"
    // makes 5.
    bool known = (command == "count" || command == "list") ? argc == 3
                 : command == "extract"                    ? argc == 5
                                                           : false;
    if (!known)
        return Usage("unknown command or wrong number of arguments");

    platform::IconTool tool(argv[0]);
    std::string file = argv[2];
    if (command == "count") {
        // With index -1 the service returns a count and not a handle, so the result is printed
        // directly and never put into an IconHandle.
        std::printf("%u\n", tool.Service().ExtractIcon(file, -1));
        return 0;
    }
    if (command == "list")
        return List(tool, file);
    // Only extract is left, and the check of argc against 5 guarantees that both arguments exist.
    return Extract(tool, file, argv[3], argv[4]);
}
