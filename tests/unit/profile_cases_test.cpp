// The profile calls on real files, case by case: the file's exact bytes
// before, the calls, what they return and the file's exact bytes after.

#include "file_bytes.h"
#include "platform/profile/ini_profile.h"
#include "temp_dir.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// A bare name: the profile finds it in the directory given to its constructor, and the tests join
// it to the same directory.
constexpr const char* kFile = "quaylet.ini";

// Stands for "no file" in the write table: as the state before, nothing is created; as the state
// after, the file must not exist.
std::optional<std::string> Missing() {
    return std::nullopt;
}

// One lookup in a file holding exactly the bytes of before. The default is mostly "d", unlike the
// stored values, so a result shows whether the key was found.
struct ReadCase {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string defaultValue;
    std::string expected;
};

// The first entry with a matching name settles a lookup, even one without an equals sign: "k"
// before "k=v" gives the default. Duplicate sections are not merged either, so k under a later [s]
// stays hidden behind [S]. Of a value, one matching outer pair of quotes goes: "a"b" becomes a"b.
// A default keeps its quotes and loses trailing spaces only, so a tab stops the trimming. The s
// suffix keeps NUL bytes inside a literal, which a plain conversion from const char* would cut
// short.
const ReadCase kReadCases[] = {
    {"crlf lines", "[S]\r\na=1\r\nk=v\r\n"s, "S", "k", "d", "v"},
    {"lf lines", "[S]\na=1\nk=v\n"s, "S", "k", "d", "v"},
    {"lone cr lines", "[S]\ra=1\rk=v\r"s, "S", "k", "d", "v"},
    {"mixed line ends", "[S]\r\na=1\rk=v\n"s, "S", "k", "d", "v"},
    {"unterminated last line", "[S]\nk=v"s, "S", "k", "d", "v"},
    {"line trimmed of the whole blank set", "[S]\n \t\v\f\x1ak \t= \x1avalue \t\v\f\x1a\r\n"s, "S",
     "k", "d", "value"},
    {"blank lines ignored", "\n\n[S]\n\n \t\nk=v\n"s, "S", "k", "d", "v"},
    {"header text after the last bracket ignored", "[ S ] junk\nk=v\n"s, "S", "k", "d", "v"},
    {"header runs to the last bracket", "[a]b]\nk=v\n"s, "a]b", "k", "d", "v"},
    {"bracket without close is an entry", "[S]\n[k=v\n"s, "S", "[k", "d", "v"},
    {"blanks inside section names count", "[Main  Dock]\nk=v\n"s, "Main Dock", "k", "d", "d"},
    {"first equals sign splits", "[S]\na = b = c\n"s, "S", "a", "d", "b = c"},
    {"entry without equals sign not found", "[S]\nk\n"s, "S", "k", "d", "d"},
    {"entry without equals sign hides a later one", "[S]\nk\nk=v\n"s, "S", "k", "d", "d"},
    {"empty value is empty text", "[S]\nk=\n"s, "S", "k", "d", ""},
    {"empty key name", "[S]\n=v\n"s, "S", "", "d", "v"},
    {"names ignore ascii case", "[Main Dock]\nItem #1=v\n"s, "MAIN dock", "item #1", "d", "v"},
    {"caller's names trimmed", "[Main Dock]\nk=v\n"s, " \tMain Dock ", "  k  ", "d", "v"},
    {"no case folding beyond ascii", "[S]\n\xc3\x84=v\n"s, "S", "\xc3\xa4", "d", "d"},
    {"first duplicate key wins", "[S]\nk=1\nK=2\n"s, "S", "k", "d", "1"},
    {"first duplicate section wins", "[S]\na=1\n[T]\n[s]\nk=2\n"s, "S", "k", "d", "d"},
    {"lines before any header unreachable", "k=v\n[S]\n"s, "", "k", "d", "d"},
    {"empty section name", "k=top\n[]\nk=v\n"s, "", "k", "d", "v"},
    {"semicolon lines are plain keys", "[S]\n;c=1\n"s, "S", ";c", "d", "1"},
    {"double quotes removed", "[S]\nk=\"val\"\n"s, "S", "k", "d", "val"},
    {"single quotes removed", "[S]\nk='val'\n"s, "S", "k", "d", "val"},
    {"one pair only", "[S]\nk=\"a\"b\"\n"s, "S", "k", "d", "a\"b"},
    {"mismatched quotes kept", "[S]\nk=\"abc'\n"s, "S", "k", "d", "\"abc'"},
    {"lone quote kept", "[S]\nk=\"\n"s, "S", "k", "d", "\""},
    {"empty quotes", "[S]\nk=\"\"\n"s, "S", "k", "d", ""},
    {"default keeps quotes", ""s, "S", "k", "\"d\"", "\"d\""},
    {"default loses trailing spaces", ""s, "S", "k", "one two  ", "one two"},
    {"default keeps leading blanks and tabs", ""s, "S", "k", "  x\t  ", "  x\t"},
    {"byte-order mark before the first header", "\xEF\xBB\xBF[S]\nk=v\n"s, "S", "k", "d", "v"},
    {"bytes pass through", "[S]\nk=a\0b\xff\n"s, "S", "k", "d", "a\0b\xff"s},
    {"whole long values", "[S]\nk=" + std::string(5000, 'x') + "\n", "S", "k", "d",
     std::string(5000, 'x')},
};

class ProfileReads : public testing::TestWithParam<ReadCase> {};

// Reading must also leave the file as it was, so the bytes are compared again after the call.
TEST_P(ProfileReads, GiveValueOrDefault) {
    const ReadCase& c = GetParam();
    test_support::TempDir dir;
    test_support::WriteBytes(dir / kFile, c.before);
    platform::IniProfile profile(dir.Path());
    EXPECT_EQ(profile.GetPrivateProfileString(c.section, c.key, c.defaultValue, kFile), c.expected);
    EXPECT_EQ(test_support::ReadBytes(dir / kFile), c.before);
}

// GoogleTest accepts only ASCII letters, digits and underscores in a parameter's name, so other
// characters become underscores: "caller's names trimmed" gives caller_s_names_trimmed. Two names
// in one table must not end up equal, as names within a suite have to be unique.
std::string CaseName(const char* name) {
    std::string id;
    // The cast matters because isalnum is undefined for negative values other than EOF, which a
    // signed char can hold.
    for (const char* p = name; *p; ++p)
        id += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return id;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReads, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return CaseName(info.param.name); });

struct IntCase {
    std::string value; // the text after "k=", or nothing for a missing key
    std::int32_t expected;
};

// An optional sign and the digits right after it are read up to the first other character, and the
// result wraps to a signed 32-bit number: 4294967297 is 2^32 + 1 and gives 1, 2147483648 is 2^31
// and gives INT32_MIN. There is no hex or octal: 0x1A stops at the x and gives 0, 010 gives 10.
// The default 99 is for a missing key or a value that is empty once blanks and quotes are gone;
// text without leading digits gives 0 instead.
TEST(ProfileInts, PlainDecimalWrappingModulo2To32) {
    const std::optional<std::string> none;
    const std::vector<std::pair<std::optional<std::string>, std::int32_t>> cases = {
        {"-1", -1},
        {"1", 1},
        {"+1", 1},
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"2147483648", INT32_MIN},
        {"42A94967297", 42},
        {"B4294967297", 0},
        {"12abc", 12},
        {"1 2", 1},
        {"- 5", 0},
        {"70000", 70000},
        {"\"7\"", 7},
        {"\" 7\"", 7},
        {"0x1A", 0},
        {"010", 10},
        {"", 99},
        {"   ", 99},
        {"\"\"", 99},
        {none, 99},
    };
    for (const auto& [value, expected] : cases) {
        test_support::TempDir dir;
        // Without a value only the header is written, so the section exists and the key does not.
        test_support::WriteBytes(dir / kFile, value ? "[S]\nk=" + *value + "\n" : "[S]\n");
        platform::IniProfile profile(dir.Path());
        EXPECT_EQ(profile.GetPrivateProfileInt("S", "k", 99, kFile), expected)
            << "value " << value.value_or("(missing)");
    }
}

// One call and the result it must return. Without a value the call deletes the key; without a key
// it deletes the whole section.
struct Write {
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
    bool ok = true;
};

// The writes run in order on the same file, and its bytes are compared once, after the last of
// them.
struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nothing: no file
    std::vector<Write> writes;
    std::optional<std::string> after;
};

// An empty optional, used in the place of a value or a key. With no key, a value given along with
// it is ignored.
const std::optional<std::string> kDelete;

// An added line takes the line ending of the line before it: x=2 after "k=1\n" ends in \n, while
// [U] after "[T]\r" ends in \r. A new key goes behind the last non-blank line of the first section
// of that name, so blank lines stay below it. Writing the value already there changes nothing, not
// even a missing final line end. Refused keys would not read back: "a=b" splits at its first
// equals sign, and one starting with a bracket can turn its line into a header.
const WriteCase kWriteCases[] = {
    {"new file with lf lines", Missing(), {{"S", "k", "v"}}, "[S]\nk=v\n"s},
    {"sections one after another without blank lines",
     Missing(),
     {{"App1", "key1", "string1"},
      {"App1", "key2", "string2"},
      {"App2", "key4", "string4"},
      {"App1", "key3", "string3"},
      {"App3", "key5", "string5"}},
     "[App1]\nkey1=string1\nkey2=string2\nkey3=string3\n[App2]\nkey4=string4\n[App3]\nkey5=string5\n"s},
    {"crlf file stays crlf",
     "[A]\r\na=1\r\n"s,
     {{"A", "b", "2"}, {"B", "c", "3"}},
     "[A]\r\na=1\r\nb=2\r\n[B]\r\nc=3\r\n"s},
    {"lone cr file stays lone cr",
     "[A]\ra=1\r"s,
     {{"A", "b", "2"}, {"B", "c", "3"}},
     "[A]\ra=1\rb=2\r[B]\rc=3\r"s},
    {"mixed line ends: a new key ends as the line before it",
     "[S]\rk=1\n\n[T]\r"s,
     {{"S", "x", "2"}, {"U", "y", "3"}},
     "[S]\rk=1\nx=2\n\n[T]\r[U]\ry=3\r"s},
    {"replaced key keeps its spelling",
     "[S]\r\n  Dock Offset = 5 ; old\r\nx=1\r\n"s,
     {{"s", "dock offset", "7"}},
     "[S]\r\nDock Offset=7\r\nx=1\r\n"s},
    {"new key after the last entry, before blank lines",
     "[A]\na=1\n; note\n\n[B]\nb=2\n"s,
     {{"A", "c", "3"}},
     "[A]\na=1\n; note\nc=3\n\n[B]\nb=2\n"s},
    {"new key into a section without entries",
     "[A]\n\n[B]\n"s,
     {{"a", "k", "v"}},
     "[A]\nk=v\n\n[B]\n"s},
    {"new key goes to the first duplicate section",
     "[S]\na=1\n[T]\n[S]\nb=2\n"s,
     {{"S", "c", "3"}, {"S", "b", "9"}},
     "[S]\na=1\nc=3\nb=9\n[T]\n[S]\nb=2\n"s},
    {"first duplicate key updated", "[S]\nk=1\nk=2\n"s, {{"S", "K", "3"}}, "[S]\nk=3\nk=2\n"s},
    {"entry without equals sign takes the value", "[S]\nk\n"s, {{"S", "k", "v"}}, "[S]\nk=v\n"s},
    {"entry without equals sign takes an empty value", "[S]\nk\n"s, {{"S", "k", ""}}, "[S]\nk=\n"s},
    {"entry without equals sign is the first of its key",
     "[S]\nk\nk=1\n[T]\nk\nk=1\n"s,
     {{"S", "k", "2"}, {"T", "k", kDelete}},
     "[S]\nk=2\nk=1\n[T]\nk=1\n"s},
    {"unterminated last line ended before a new key",
     "[A]\r\na=1"s,
     {{"A", "b", "2"}},
     "[A]\r\na=1\r\nb=2\r\n"s},
    {"unterminated last line ended before a new section",
     "[A]\na=1"s,
     {{"B", "b", "2"}},
     "[A]\na=1\n[B]\nb=2\n"s},
    {"unterminated header ended before its first key", "[A]"s, {{"A", "b", "2"}}, "[A]\nb=2\n"s},
    {"replaced last line is ended", "[b]\r\nx=1"s, {{"b", "x", "2"}}, "[b]\r\nx=2\r\n"s},
    {"replaced bare last line is ended", "[b]\nx"s, {{"b", "x", "2"}}, "[b]\nx=2\n"s},
    {"same value leaves an unterminated last line alone",
     "[b]\r\nx=1"s,
     {{"b", "x", "1"}},
     "[b]\r\nx=1"s},
    {"untouched lines keep every byte",
     "\xEF\xBB\xBFtop\0line\r\n[A]\r\n  spaced  =  out  \r\n; comment\r\n\r\nbin=\0\xff\r\n[Foreign]\r\nz=1\r\n"s,
     {{"A", "spaced", "in"}, {"A", "new", "n"}},
     "\xEF\xBB\xBFtop\0line\r\n[A]\r\nspaced=in\r\n; comment\r\n\r\nbin=\0\xff\r\nnew=n\r\n[Foreign]\r\nz=1\r\n"s},
    {"same value leaves the file alone", "[S]\nk = v \n"s, {{"S", "K", "v"}}, "[S]\nk = v \n"s},
    {"empty value", "[S]\nk=v\n"s, {{"S", "k", ""}}, "[S]\nk=\n"s},
    {"leading blanks of a value dropped", Missing(), {{"S", "k", " \tv "}}, "[S]\nk=v \n"s},
    {"caller's names trimmed", Missing(), {{" S ", "\tk ", "v"}}, "[S]\nk=v\n"s},
    {"header to the last bracket", "[a]b] x\nk=1\n"s, {{"a]b", "k", "2"}}, "[a]b] x\nk=2\n"s},
    {"byte-order mark kept, none added",
     "\xEF\xBB\xBF[S]\nk=1\n"s,
     {{"S", "k", "2"}, {"S", kDelete, kDelete}},
     "\xEF\xBB\xBF"s},
    {"delete removes the first duplicate only",
     "[S]\nk=1\nx=0\nK=2\n"s,
     {{"S", "k", kDelete}},
     "[S]\nx=0\nK=2\n"s},
    {"delete of the last key keeps the header",
     "[A]\na=1\n[B]\nb=2\n"s,
     {{"B", "b", kDelete}},
     "[A]\na=1\n[B]\n"s},
    {"delete of a missing key",
     "[S]\nk=1\n"s,
     {{"S", "x", kDelete}, {"T", "x", kDelete}},
     "[S]\nk=1\n"s},
    {"delete section with its lines",
     "top\n[A]\na=1\n\n[B]\nb=2\n[a]\nc=3\n"s,
     {{"A", kDelete, "ignored"}},
     "top\n[B]\nb=2\n[a]\nc=3\n"s},
    {"delete the last section", "[A]\na=1\n[B]\nb=2"s, {{"b", kDelete, kDelete}}, "[A]\na=1\n"s},
    {"deletes do not create a file",
     Missing(),
     {{"S", "k", kDelete}, {"S", kDelete, kDelete}},
     Missing()},
    {"line breaks and nuls refused",
     "[S]\nk=1\n"s,
     {{"S", "k", "a\nb", false},
      {"S", "k", "a\rb", false},
      {"S", "k", "a\0b"s, false},
      {"S", "k\n", "v", false},
      {"S\r", "k", "v", false},
      {"S\0"s, kDelete, kDelete, false}},
     "[S]\nk=1\n"s},
    {"keys that would read back as something else refused",
     "[S]\nk=1\n"s,
     {{"S", "a=b", "v", false}, {"S", "[T]", "v", false}, {"S", " [x", "v", false}},
     "[S]\nk=1\n"s},
};

class ProfileWrites : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrites, EditFileInPlace) {
    const WriteCase& c = GetParam();
    test_support::TempDir dir;
    // A case without a starting file leaves the directory empty, so the write itself must create
    // the file.
    if (c.before)
        test_support::WriteBytes(dir / kFile, *c.before);
    // One profile object serves the whole list, so a later write has to build on what the earlier
    // ones left.
    platform::IniProfile profile(dir.Path());
    for (const Write& w : c.writes) {
        // The call takes optional views; they point into the case's own strings, which outlive the
        // call.
        std::optional<std::string_view> key = w.key;
        std::optional<std::string_view> value = w.value;
        EXPECT_EQ(profile.WritePrivateProfileString(w.section, key, value, kFile), w.ok)
            << "writing " << w.section << " / " << w.key.value_or("(none)");
    }
    // Both sides are optional, so an empty after demands that no file exists, which is different
    // from an empty file. Refused writes are checked here too: the old bytes must still be there.
    EXPECT_EQ(test_support::ReadBytes(dir / kFile), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrites, testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
