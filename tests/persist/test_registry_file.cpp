// The store's file text in memory: escapes, parsing, writing back, and the edits.
#include <gtest/gtest.h>

#include <random>

#include "persist/registry_file.h"

namespace kv::reg {
namespace {

// The key most documents here use, with its backslashes escaped once for C++.
const std::string key = "HKEY_CURRENT_USER\\Software\\KVR\\reg";
// The header serialize writes at the top of any document that has a key.
const std::string exportHead = "Windows Registry Editor Version 5.00\n";

// Builds a text value; only the fields of that type are set, the same as number below.
Value text(std::string name, std::string bytes) {
    Value v;
    v.name = std::move(name);
    v.type = ValueType::text;
    v.text = std::move(bytes);
    return v;
}

Value number(std::string name, std::uint32_t n) {
    Value v;
    v.name = std::move(name);
    v.type = ValueType::number;
    v.number = n;
    return v;
}

// Each byte string is escaped and read back from between quotes, and pos must end just past the
// closing quote; quotes and backslashes get a backslash, while control bytes, 0x7F and bytes above
// it become \x with two upper-case hex digits, and space and '~' stay.
TEST(RegistryFile, EscapesEveryByteThatIsNotPlainPrintable) {
    const struct {
        std::string bytes;
        std::string written;
    } cases[] = {
        {"", ""},
        {"WUX", "WUX"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\x09here"},
        {"line\nbreak\r", "line\\x0Abreak\\x0D"},
        {std::string("zero\0in", 7), "zero\\x00in"},
        {"\x7f", "\\x7F"},
        {"\xc3\xa9t\xff", "\\xC3\\xA9t\\xFF"},
        {" ~", " ~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeText(c.bytes), c.written);
        const std::string quoted = '"' + c.written + '"';
        size_t pos = 0;
        EXPECT_EQ(readQuoted(quoted, pos), c.bytes) << c.written;
        EXPECT_EQ(pos, quoted.size());
    }
}

// One string holding all 256 byte values survives escaping and reading back.
TEST(RegistryFile, EveryByteStringOfEveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string quoted = '"' + escapeText(all) + '"';
    size_t pos = 0;
    EXPECT_EQ(readQuoted(quoted, pos), all);
    // The escaped form is one line of printable ASCII.
    for (char c : quoted) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
}

// readQuoted accepts lower-case hex escapes and raw tabs or high bytes inside quotes, but returns
// nullopt for a missing closing quote, an unknown escape such as \n, a \x without two hex digits,
// a trailing backslash, or text not starting with a quote.
TEST(RegistryFile, ReadsHandTypedTextLeniently) {
    const struct {
        std::string quoted;
        std::optional<std::string> bytes;
    } cases[] = {
        {"\"lower \\xff\\xab\"", "lower \xff\xab"},
        {"\"raw\ttab and \xe9\"", "raw\ttab and \xe9"},
        {"\"ends early", std::nullopt},
        {"\"bad \\n escape\"", std::nullopt},
        {"\"short \\x4\"", std::nullopt},
        {"\"not hex \\xZZ\"", std::nullopt},
        {"\"trailing backslash\\", std::nullopt},
        {"no quote", std::nullopt},
    };
    for (const auto& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(readQuoted(c.quoted, pos), c.bytes) << c.quoted;
    }
}

// The second section ends its lines with CRLF and still parses; the blank line before it is not
// counted among the first section's four lines.
TEST(RegistryFile, ParsesKeysAndTypedValuesInOrder) {
    const Document doc =
        Document::parse("[" + key +
                        "]\n\"played\"=\"true\"\n\"name0\"=\"W\\\"X\"\n\"count\"=dword:0000000A\n"
                        "\"blob\"=hex:01,02\n\n[HKEY_CURRENT_USER\\Other]\r\n\"x\"=dword:ffffffff\r\n");
    ASSERT_EQ(doc.sections().size(), 2u);
    EXPECT_EQ(doc.sections()[0].key, key);
    ASSERT_EQ(doc.sections()[0].lines.size(), 4u);
    EXPECT_EQ(std::get<Value>(doc.sections()[0].lines[0]), text("played", "true"));
    EXPECT_EQ(doc.find(key, "name0")->text, "W\"X");
    EXPECT_EQ(*doc.find(key, "count"), number("count", 10));
    // A hex: value is kept with type other rather than read.
    EXPECT_EQ(doc.find(key, "blob")->type, ValueType::other);
    // Lower-case dword digits are read too: ffffffff gives 0xffffffff.
    EXPECT_EQ(doc.find("HKEY_CURRENT_USER\\Other", "x")->number, 0xffffffffu);
    EXPECT_EQ(doc.find(key, "missing"), nullptr);
    EXPECT_EQ(doc.find("HKEY_CURRENT_USER\\Nowhere", "x"), nullptr);
}

// Sections are written in the order their keys were first set, after exportHead and a blank line;
// a dword is eight lower-case hex digits (10 gives 0000000a), and a lone backslash is written as
// two.
TEST(RegistryFile, WritesTheExportForm) {
    Document doc;
    doc.set(key, text("played", "true"));
    doc.set(key, text("name0", "WUX"));
    doc.set(key, number("count", 10));
    doc.set("HKEY_CURRENT_USER\\Second", text("a", "\\"));
    EXPECT_EQ(doc.serialize(), exportHead + "\n[" + key +
                                   "]\n\"played\"=\"true\"\n\"name0\"=\"WUX\"\n\"count\"=dword:0000000a\n"
                                   "\n[HKEY_CURRENT_USER\\Second]\n\"a\"=\"\\\\\"\n");
    EXPECT_EQ(Document::parse(doc.serialize()), doc) << "the header is written anew, not kept";
    // An empty document writes nothing, not even the header.
    EXPECT_EQ(Document().serialize(), "");
    // An older export's header is read as a header too, and replaced.
    const Document older = Document::parse("REGEDIT4\n\n[" + key + "]\n\"a\"=\"1\"\n");
    // The REGEDIT4 line is not kept in the preamble; serialize writes exportHead in its place.
    EXPECT_TRUE(older.preamble().empty());
    EXPECT_EQ(older.serialize(), exportHead + "\n[" + key + "]\n\"a\"=\"1\"\n");
}

// Lines the parser does not take apart (comments, an "@" value, indented text with its CR, a
// hex(2) value) keep their place; the preamble keeps the lines before the first key without the
// blank line, a changed value is rewritten where it stood, and a new value goes after the
// section's last line.
TEST(RegistryFile, KeepsLinesItDoesNotUnderstandWhereTheyStand) {
    const std::string file = "; made by hand\nsome header line\n\n[" + key +
                             "]\n\"played\"=\"true\"\n; a note about the names\n@=\"default\"\n"
                             "  indented text \r\n\"blob\"=hex(2):41,00\n";
    Document doc = Document::parse(file);
    EXPECT_EQ(doc.preamble(), (std::vector<std::string>{"; made by hand", "some header line"}));
    doc.set(key, text("played", "false"));
    doc.set(key, text("name0", "ABC"));
    EXPECT_EQ(doc.serialize(), exportHead + "; made by hand\nsome header line\n\n[" + key +
                                   "]\n\"played\"=\"false\"\n; a note about the names\n@=\"default\"\n"
                                   "  indented text \r\n\"blob\"=hex(2):41,00\n\"name0\"=\"ABC\"\n");
}

// Key and value names match ignoring ASCII case; set changes the value but keeps the spelling the
// file had for both key and name.
TEST(RegistryFile, NamesIgnoreAsciiCaseAndKeepTheirFirstSpelling) {
    Document doc = Document::parse("[HKEY_CURRENT_USER\\Software\\kvr\\REG]\n\"HIGH0\"=\"1\"\n");
    EXPECT_EQ(doc.find(key, "High0")->text, "1");
    doc.set(key, text("high0", "2"));
    EXPECT_EQ(doc.serialize(), exportHead + "\n[HKEY_CURRENT_USER\\Software\\kvr\\REG]\n\"HIGH0\"=\"2\"\n");
}

// A repeated key header merges into the first section: "A" overwrites "a" in its first place under
// the name "a", and "c" is appended.
TEST(RegistryFile, ALaterLineOfTheSameNameCounts) {
    const Document doc =
        Document::parse("[" + key + "]\n\"a\"=\"1\"\n\"b\"=\"2\"\n[" + key + "]\n\"A\"=\"3\"\n\"c\"=\"4\"\n");
    ASSERT_EQ(doc.sections().size(), 1u);
    EXPECT_EQ(doc.serialize(), exportHead + "\n[" + key + "]\n\"a\"=\"3\"\n\"b\"=\"2\"\n\"c\"=\"4\"\n");
}

TEST(RegistryFile, RejectsLinesThatBreakTheFormat) {
    const struct {
        std::string file;
        size_t line;
    } cases[] = {
        {"\"played\"=\"true\"\n", 1},                    // value before any key
        {"[" + key + "\n", 1},                           // header not closed
        {"[]\n", 1},                                     // empty key name
        {"[" + key + "]\n\"played\"=\"tr", 2},           // text cut short
        {"[" + key + "]\n\n\"a\"=\"x\" trailing\n", 3},  // text and more
        {"[" + key + "]\n\"a\"=\"\\q\"\n", 2},           // unknown escape
        {"[" + key + "]\n\"a\" = \"x\"\n", 2},           // space before '='
        {"[" + key + "]\n\"a\"\n", 2},                   // no '='
        {"[" + key + "]\n\"a=\"x\"\n", 2},               // name not closed where it should be
        {"[" + key + "]\n\"n\"=dword:\n", 2},            // number without digits
        {"[" + key + "]\n\"n\"=dword:123456789\n", 2},   // nine digits
        {"[" + key + "]\n\"n\"=dword:12g4\n", 2},        // not hex
    };
    for (const auto& c : cases) {
        try {
            (void)Document::parse(c.file);
            ADD_FAILURE() << "parsed: " << c.file;
        } catch (const FormatError& e) {
            EXPECT_EQ(e.line(), c.line) << c.file << " / " << e.what();
        }
    }
}

// makeKey returns true only for a new key, removeKey refuses a key with a key below it and matches
// ignoring case, and set replaces a value even of another type.
TEST(RegistryFile, EditsKeysAndValues) {
    Document doc;
    EXPECT_TRUE(doc.makeKey(key));
    EXPECT_FALSE(doc.makeKey(key));
    EXPECT_TRUE(doc.makeKey(key + "\\Below"));
    EXPECT_FALSE(doc.removeKey(key)) << "a key with a key below it stays";
    EXPECT_TRUE(doc.hasKey(key));
    EXPECT_TRUE(doc.removeKey(key + "\\BELOW"));
    doc.set(key, text("a", "1"));
    doc.set(key, number("b", 2));
    doc.set(key, text("b", "now text"));
    EXPECT_EQ(doc.find(key, "b")->type, ValueType::text);
    // removeValue returns false when no value or no key matches.
    EXPECT_TRUE(doc.removeValue(key, "A"));
    EXPECT_FALSE(doc.removeValue(key, "a"));
    EXPECT_FALSE(doc.removeValue("HKEY_CURRENT_USER\\None", "a"));
    EXPECT_EQ(doc.serialize(), exportHead + "\n[" + key + "]\n\"b\"=\"now text\"\n");
    EXPECT_TRUE(doc.removeKey(key));
    EXPECT_FALSE(doc.removeKey(key));
    EXPECT_EQ(doc.serialize(), "");
    // An empty key name, or one holding a newline, throws invalid_argument.
    EXPECT_THROW(doc.set("", text("a", "1")), std::invalid_argument);
    EXPECT_THROW(doc.makeKey("two\nlines"), std::invalid_argument);
}

TEST(RegistryFile, LongFilesParseInOnePass) {
    // Many keys, and one key with many values, half of them named twice: a parser that
    // searched from the start for every line would make over a billion comparisons here.
    std::string file;
    // 50000 distinct keys, then the store key with 100000 values named v0 to v49999 twice each.
    for (int i = 0; i < 50000; ++i) file += "[HKEY_USERS\\k" + std::to_string(i) + "]\n";
    file += "[" + key + "]\n";
    for (int i = 0; i < 100000; ++i)
        file += "\"v" + std::to_string(i % 50000) + "\"=dword:" + std::to_string(i % 7) + "\n";
    const Document doc = Document::parse(file);
    // 50001 sections are the 50000 keys plus the store key, and the second naming of each value
    // replaces the first, leaving 50000 lines.
    ASSERT_EQ(doc.sections().size(), 50001u);
    EXPECT_EQ(doc.sections().back().lines.size(), 50000u);
    // v49999 was last written at i = 99999, so 99999 % 7 = 4; v0 at i = 50000, so 6; the
    // upper-case "V49999" also finds it.
    EXPECT_EQ(doc.find(key, "V49999")->number, 99999u % 7);
    EXPECT_EQ(doc.find(key, "v0")->number, 50000u % 7);
}

// Documents built from random edits read back equal from their own text.
TEST(RegistryFile, RandomDocumentsSurviveWritingAndReading) {
    // A fixed seed makes any failing round repeat.
    std::mt19937 rng(20240611);
    // Returns 0 to most random bytes, so names and texts may be empty or hold quotes, backslashes
    // and NUL.
    auto bytes = [&](size_t most) {
        std::string s(rng() % (most + 1), '\0');
        for (char& c : s) c = static_cast<char>(rng() % 256);
        return s;
    };
    // The last key holds raw non-printable bytes and a ']', and must still survive writing and
    // reading.
    const std::string keys[] = {key, "HKEY_CURRENT_USER\\A", "HKEY_LOCAL_MACHINE\\B\\C", "HKEY_USERS\\\x01\xfe]"};
    for (int round = 0; round < 300; ++round) {
        Document doc;
        const int edits = static_cast<int>(rng() % 20);
        for (int i = 0; i < edits; ++i) {
            const std::string& k = keys[rng() % 4];
            // Four kinds of edit; removing a random one-byte name mostly finds nothing to remove.
            switch (rng() % 4) {
                case 0: doc.set(k, text(bytes(4), bytes(12))); break;
                case 1: doc.set(k, number(bytes(3), static_cast<std::uint32_t>(rng()))); break;
                case 2: doc.makeKey(k); break;
                default: doc.removeValue(k, bytes(1)); break;
            }
        }
        // The written text must parse back equal and write out unchanged again.
        const std::string written = doc.serialize();
        const Document back = Document::parse(written);
        EXPECT_EQ(back, doc) << written;
        EXPECT_EQ(back.serialize(), written);
    }
}

}  // namespace
}  // namespace kv::reg
