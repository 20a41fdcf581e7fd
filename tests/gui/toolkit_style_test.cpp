// The look every dialog, message box and menu gets: the classic "Windows"
// style by default, the user's choice when it names a style Qt has. Each
// case starts the probe, which makes the toolkit as the dock does, in a
// process of its own, since a process chooses its style once.
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* override; // QT_STYLE_OVERRIDE, null: unset
    const char* arguments;
    const char* style;
};

const Case kCases[] = {
    {"no choice gives Windows", nullptr, "", "windows"},
    {"-style NAME", nullptr, "-style Fusion", "fusion"},
    {"-style=NAME", nullptr, "-style=fusion", "fusion"},
    {"two dashes", nullptr, "--style fusion", "fusion"},
    {"QT_STYLE_OVERRIDE", "Fusion", "", "fusion"},
    {"the argument over QT_STYLE_OVERRIDE", "Fusion", "-style Windows", "windows"},
    {"an empty QT_STYLE_OVERRIDE", "", "", "windows"},
    {"a style Qt does not have", "NoSuchStyle", "", "windows"},
    {"other arguments are no choice", nullptr, "-stylesheet x.qss style", "windows"},
};

std::string StyleOf(const Case& c) {
    std::string command = "env -u QT_STYLE_OVERRIDE QT_QPA_PLATFORM=offscreen ";
    if (c.override)
        command += std::string("QT_STYLE_OVERRIDE='") + c.override + "' ";
    command += std::string(TOOLKIT_STYLE_PROBE) + " " + c.arguments + " 2>/dev/null";
    FILE* probe = popen(command.c_str(), "r");
    if (!probe)
        return "(not started)";
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, probe) != nullptr;
    const int status = pclose(probe);
    if (!read || status != 0)
        return "(failed)";
    return QString::fromLocal8Bit(line).trimmed().toLower().toStdString();
}

TEST(ToolkitStyle, WindowsUnlessTheUserNamesAStyle) {
    for (const Case& c : kCases)
        EXPECT_EQ(StyleOf(c), c.style) << c.name;
}

} // namespace
