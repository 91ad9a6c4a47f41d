// Reading list files line by line with byte offsets, and splitting a nodelist line into its words and rest.
#include "mailproc/nodelist/nodelist_text.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace mailproc {
namespace {

struct Piece
{
    std::string text;
    std::int64_t offset;
};

std::vector<Piece> Pieces(const std::string& bytes, std::size_t max)
{
    testsupport::TempDir dir;
    testsupport::WriteFileText(dir / "list", bytes);
    NodelistTextReader reader;
    EXPECT_EQ(reader.Open(dir / "list"), platform::win::FileError::None);
    std::vector<Piece> pieces;
    std::string line;
    std::int64_t offset = 0;
    while (reader.ReadLine(line, max, offset))
        pieces.push_back({line, offset});
    return pieces;
}

TEST(NodelistTextReader, LinesAsTheListsTextModeReadsThem)
{
    // CR LF comes as LF with the offset of the line's first byte; a lone CR stays; Ctrl-Z ends the text.
    const auto pieces = Pieces("one\r\ntwo\rx\nthree\r\n\x1atail\r\n", 100);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].text, "one\n");
    EXPECT_EQ(pieces[0].offset, 0);
    EXPECT_EQ(pieces[1].text, "two\rx\n");
    EXPECT_EQ(pieces[1].offset, 5);
    EXPECT_EQ(pieces[2].text, "three\n");
    EXPECT_EQ(pieces[2].offset, 11);

    // A last line without its end, and a long line in pieces of the given size.
    const auto cut = Pieces("abcdefg\r\nlast", 3);
    ASSERT_EQ(cut.size(), 5u);
    EXPECT_EQ(cut[0].text, "abc");
    EXPECT_EQ(cut[2].text, "g\n");
    EXPECT_EQ(cut[2].offset, 6);
    EXPECT_EQ(cut[3].text, "las");
    EXPECT_EQ(cut[4].text, "t");
    EXPECT_TRUE(Pieces("", 10).empty());
    EXPECT_TRUE(Pieces("\x1a;after", 10).empty());
}

TEST(NodelistTextReader, SeekFindsTheLineOfAnOffsetAcrossBuffers)
{
    testsupport::TempDir dir;
    std::string bytes;
    std::vector<std::int64_t> offsets;
    for (int i = 0; i < 20000; ++i) {
        offsets.push_back(static_cast<std::int64_t>(bytes.size()));
        bytes += ",";
        bytes += std::to_string(i) + ",Node_" + std::to_string(i) + "\r\n";
    }
    testsupport::WriteFileText(dir / "list", bytes);
    NodelistTextReader reader;
    ASSERT_EQ(reader.Open(dir / "list"), platform::win::FileError::None);
    std::string line;
    for (const int i : {19999, 0, 12345, 7}) {
        ASSERT_TRUE(reader.Seek(offsets[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(reader.ReadLine(line, 999));
        EXPECT_EQ(line, "," + std::to_string(i) + ",Node_" + std::to_string(i) + "\n");
    }
    EXPECT_FALSE(reader.Seek(-1));
}

TEST(SplitNodelistLine, WordsRestAndNumbers)
{
    struct Case
    {
        const char* line;
        NodelistWords words;
        const char* rest;
    };
    const Case cases[] = {
        // A plain node: number first; names with underscores get blanks; the rest begins with the speed.
        {",1,Node_One,Some_Where,Ivan_Petrov,7-495-111,33600,CM,XA\n",
         {"1", "Node One", "Some Where", "Ivan Petrov", "7-495-111", "33600"},
         "33600,CM,XA\n"},
        // The same behind a keyword (upper-cased): the rest holds the flags alone.
        {"hub,1,Node_One,Some_Where,Ivan_Petrov,7-495-111,33600,CM,XA\n",
         {"HUB", "1", "Node One", "Some Where", "Ivan Petrov", "7-495-111"},
         "CM,XA\n"},
        // Empty fields are skipped by the words but counted by the rest; missing words are empty.
        {"Pvt,3,,Here,Bob,-Unpublished-,300\n", {"PVT", "3", "Here", "Bob", "-Unpublished-", "300"}, ""},
        {"Host,5020", {"HOST", "5020", "", "", "", ""}, ""},
        {"", {"", "", "", "", "", ""}, ""},
        // TABs separate words too; a word is cut to 35 characters.
        {",1\tA,B,C,D,E,F", {"1", "A", "B", "C", "D", "E"}, "F"},
        {",1,0123456789012345678901234567890123456789,L,S,P,9600,XX",
         {"1", "01234567890123456789012345678901234", "L", "S", "P", "9600"},
         "9600,XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitNodelistLine(c.line), c.words);
        EXPECT_EQ(NodelistRest(c.line), c.rest);
    }
    // The rest is cut to 75 characters.
    const std::string flags(100, 'F');
    EXPECT_EQ(NodelistRest(",1,a,b,c,d," + flags), flags.substr(0, 75));

    EXPECT_EQ(ListNumber(" 42"), 42);
    EXPECT_EQ(ListNumber("-1"), 65535);
    EXPECT_EQ(ListNumber("70000"), 4464);
    EXPECT_EQ(ListNumber("12abc"), 12);
    EXPECT_EQ(ListNumber("abc"), 0);
    EXPECT_EQ(ListNumber("99999999999999999999"), static_cast<std::uint16_t>(2147483647));
}

}  // namespace
}  // namespace mailproc
