/*
 * Checks the text form of a dock item: eight fields joined by commas and ended by a tilde.
 * FormatItemLine turns an item into a line and ParseItemLine fills an existing item from one, so
 * the tests pass plain Fields values through ItemOf and FieldsOf to compare both directions. One
 * table holds lines that must be written exactly as shown and read back the same; the other holds
 * damaged or foreign lines that must still give a defined value for each field. The icon handle is
 * not part of the line and must survive parsing.
 */
#include "config/item_line.h"
#include "recording_icons.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The eight stored fields of an item, in the item's own order.
struct Fields {
    std::string iconFile;
    std::int16_t iconIndex;
    std::string program;
    std::string params;
    std::string workDir;
    std::int16_t prompt;
    std::int16_t showCmd;
    // Last here but not in the line, where the sound comes before the two flags: icon, index,
    // program, parameters, directory, sound, prompt, show.
    std::string sound;
    friend bool operator==(const Fields&, const Fields&) = default;
    // Lets the test library print both sides of a failed comparison as readable fields.
    friend std::ostream& operator<<(std::ostream& os, const Fields& f) {
        return os << "{icon \"" << f.iconFile << "\" " << f.iconIndex << ", program \"" << f.program
                  << "\", params \"" << f.params << "\", dir \"" << f.workDir << "\", prompt "
                  << f.prompt << ", show " << f.showCmd << ", sound \"" << f.sound << "\"}";
    }
};

// What an empty line reads as. A field the line doesn't reach takes its value from here, so the
// icon index is -1 and the show value 1, not 0.
const Fields kEmpty{"", -1, "", "", "", 0, 1, ""};

// The braces refuse narrowing, so a number member of the item made wider than 16 bits would stop
// this from compiling instead of being cut silently.
Fields FieldsOf(const CDockItem& item) {
    return {item.m_strIconFile, item.m_nIconIndex,    item.m_strProgram, item.m_strParams,
            item.m_strWorkDir,  item.m_bPromptParams, item.m_nShowCmd,   item.m_strSound};
}

// Leaves the icon handle as a new item has it, since Fields doesn't carry one.
CDockItem ItemOf(const Fields& f) {
    CDockItem item;
    item.m_strIconFile = f.iconFile;
    item.m_nIconIndex = f.iconIndex;
    item.m_strProgram = f.program;
    item.m_strParams = f.params;
    item.m_strWorkDir = f.workDir;
    item.m_bPromptParams = f.prompt;
    item.m_nShowCmd = f.showCmd;
    item.m_strSound = f.sound;
    return item;
}

Fields Parse(std::string_view line) {
    // Start from a full item so that a field left over would show.
    CDockItem item = ItemOf({"old.ico", 5, "old.exe", "old", "C:\\OLD", 9, 9, "old.wav"});
    // Must overwrite all eight fields: for an empty line the show value has to go from 9 to 1 and
    // the sound from old.wav to empty.
    config::ParseItemLine(line, item);
    return FieldsOf(item);
}

const Fields kNotepad{"C:\\WINDOWS\\NOTEPAD.EXE",
                      0,
                      "C:\\WINDOWS\\NOTEPAD.EXE",
                      "README.TXT",
                      "C:\\WINDOWS",
                      0,
                      1,
                      ""};
const Fields kNotepadPrompting{
    "C:\\WINDOWS\\NOTEPAD.EXE", 0, "C:\\WINDOWS\\NOTEPAD.EXE", "README.TXT", "C:\\WINDOWS", 1, 7,
    "C:\\WINDOWS\\CHIMES.WAV"};

struct RoundTripCase {
    const char* name;
    Fields fields;
    std::string line; // what is written, and reads back into the same fields
};

// Items whose line is written as shown and reads back unchanged.
const std::vector<RoundTripCase> kRoundTrips = {
    {"empty item", kEmpty, ",-1,,,,,0,1~"},
    {"notepad example", kNotepad,
     "C:\\WINDOWS\\NOTEPAD.EXE,0,C:\\WINDOWS\\NOTEPAD.EXE,README.TXT,C:\\WINDOWS,,0,1~"},
    {"notepad asking, minimized, with a sound", kNotepadPrompting,
     "C:\\WINDOWS\\NOTEPAD.EXE,0,C:\\WINDOWS\\NOTEPAD.EXE,README.TXT,C:\\WINDOWS,"
     "C:\\WINDOWS\\CHIMES.WAV,1,7~"},
    {"negative and wide integers",
     {"a.ico", -32768, "p", "", "", -1, 32767, ""},
     "a.ico,-32768,p,,,,-1,32767~"},
    {"comma in the parameters is quoted",
     {"", -1, "gm", "--size=10,20", "", 0, 1, ""},
     ",-1,gm,\"--size=10,20\",,,0,1~"},
    {"comma in every text",
     {"a,b", 2, "c,d", "e,f", "g,h", 0, 1, "i,j"},
     "\"a,b\",2,\"c,d\",\"e,f\",\"g,h\",\"i,j\",0,1~"},
    {"quotes beside a comma are doubled",
     {"", -1, "p", "\"a,b\" c", "", 0, 1, ""},
     ",-1,p,\"\"\"a,b\"\" c\",,,0,1~"},
    {"leading quote without comma stays as it is",
     {"", -1, "p", "\"my file\" -x", "", 0, 1, ""},
     ",-1,p,\"my file\" -x,,,0,1~"},
    {"whole text in quotes stays as it is",
     {"", -1, "\"C:\\A B\\X.EXE\"", "", "", 0, 1, ""},
     ",-1,\"C:\\A B\\X.EXE\",,,,0,1~"},
    {"tildes of short names",
     {"C:\\PROGRA~1\\A.ICO", 0, "C:\\PROGRA~1\\A.EXE", "~x~", "C:\\PROGRA~1", 0, 1,
      "C:\\SOUNDS~1\\B.WAV"},
     "C:\\PROGRA~1\\A.ICO,0,C:\\PROGRA~1\\A.EXE,~x~,C:\\PROGRA~1,C:\\SOUNDS~1\\B.WAV,0,1~"},
    // A text that opens a quote it never closes would have the reader look
    // for the close in the fields after it, so it is quoted too.
    {"unclosed leading quote is quoted",
     {"\"a", 0, "b\"", "", "", 0, 1, ""},
     "\"\"\"a\",0,b\",,,,0,1~"},
    {"unclosed quote under quotes",
     {"", -1, "\"\"\"a\"", "", "", 0, 1, ""},
     ",-1,\"\"\"\"\"\"\"a\"\"\",,,,0,1~"},
    {"blanks kept", {" a ", 0, " p ", " ", "\t", 0, 1, " s "}, " a ,0, p , ,\t, s ,0,1~"},
};

TEST(ItemLine, WritesAndReadsBack) {
    for (const RoundTripCase& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        // Each direction is checked against the literal line, so that a writer and a reader
        // sharing the same mistake can't pass by agreeing. A text with a comma is wrapped in
        // quotes and its own quotes doubled: "a,b" c is written as """a,b"" c". Without a comma, a
        // leading quote that closes needs no wrapping.
        EXPECT_EQ(config::FormatItemLine(ItemOf(c.fields)), c.line);
        EXPECT_EQ(Parse(c.line), c.fields);
    }
}

// One direction only: writing these fields again would give a different line.
struct ReadCase {
    const char* name;
    std::string line;
    Fields fields;
};

// Lines that are read but never written like this.
const std::vector<ReadCase> kReads = {
    {"text after the end is ignored", ",-1,,,,,0,1~garbage,5,6~", kEmpty},
    // A comma the original wrote unquoted shifts the fields after it.
    {"unquoted comma shifts the fields",
     "I.ICO,0,P.EXE,A,B,C:\\W,,0,1~",
     {"I.ICO", 0, "P.EXE", "A", "B", 0, 0, "C:\\W"}},
    {"integers take their leading digits",
     "x, \t+12abc,p,,,,7z,-3 ~",
     {"x", 12, "p", "", "", 7, -3, ""}},
    {"integers wrap at 16 bits", ",65537,,,,,-65535,40000~", {"", 1, "", "", "", 1, -25536, ""}},
    {"no digits is 0", ",abc,,,,,-,~", {"", 0, "", "", "", 0, 0, ""}},
    {"quote not closing before a comma is plain",
     "\"a\"b,1,p,,,,0,1~",
     {"\"a\"b", 1, "p", "", "", 0, 1, ""}},
    {"quoted text without comma is plain",
     "\"a\",1,p,,,,0,1~",
     {"\"a\"", 1, "p", "", "", 0, 1, ""}},
    {"quote never closed is plain", ",-1,\"a,b,,,0,1~", {"", -1, "\"a", "b", "", 0, 1, ""}},
    {"tilde before the last field",
     "a~,1,b~,c~,d~,e~,0~,7~",
     {"a~", 1, "b~", "c~", "d~", 0, 7, "e~"}},
    {"empty value", "", kEmpty},
    {"only some fields", "I.ICO,3,P.EXE", {"I.ICO", 3, "P.EXE", "", "", 0, 1, ""}},
    {"empty icon index field", "I.ICO,", {"I.ICO", 0, "", "", "", 0, 1, ""}},
    {"six commas", "a,1,b,c,d,e,1~", {"a", 1, "b", "c", "d", 1, 1, "e"}},
    {"no tilde after the seventh comma", "a,1,b,c,d,e,1,7", {"a", 1, "b", "c", "d", 1, 7, "e"}},
    {"quoted field at the end of a cut line", "\"a,b\"", {"\"a", 0, "", "", "", 0, 1, ""}},
};

TEST(ItemLine, ReadsEveryLineIntoAUsableItem) {
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(c.name);
        // Quotes count only when they close right before a comma and hold a comma; otherwise they
        // are plain text, so a line of just "a,b" splits into "a and b", whose index is 0. Numbers
        // keep their low 16 bits: 40000 becomes 40000 - 65536 = -25536. A number field that is
        // present but has no digits gives 0, unlike one that is absent. A tilde inside a text is
        // kept.
        EXPECT_EQ(Parse(c.line), c.fields);
    }
}

TEST(ItemLine, LongLineReadsWhole) {
    // Five texts of 254 characters each are longer than any fixed buffer the
    // line might be cut at; the flags after them must survive.
    const std::string text(254, 'x');
    const Fields full{text, 3, text, text, text, 1, 7, text};
    const std::string line = config::FormatItemLine(ItemOf(full));
    // Guards the test itself: the five texts take 5 * 254 = 1270 characters, and the three digits,
    // seven commas and the tilde bring the line to 1281. A line cut by the writer would fail here
    // first.
    ASSERT_GT(line.size(), 1270u);
    EXPECT_EQ(Parse(line), full);
}

TEST(ItemLine, LeavesTheIconAlone) {
    // Declared before the item so that it outlives the handle, which releases its icon through it.
    test_support::RecordingIcons icons;
    icons.answer = 7;
    CDockItem item;
    item.m_hIcon = platform::IconHandle(icons, 7);
    config::ParseItemLine("a,1,b,,,,0,1~", item);
    EXPECT_EQ(item.m_hIcon.Get(), 7u);
    EXPECT_TRUE(icons.destroyed.empty());
}

// Positions in the list start at 0 and keys at 1, so the last of fifty items, at 49, has the key
// Item #50.
TEST(ItemLine, KeysCountFromOne) {
    EXPECT_EQ(config::ItemKey(0), "Item #1");
    EXPECT_EQ(config::ItemKey(9), "Item #10");
    EXPECT_EQ(config::ItemKey(49), "Item #50");
}

} // namespace
