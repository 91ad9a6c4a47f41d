// The UU decoder against files that uuencode and uuenview (multi-part) encoded, broken and hostile input, and
// the rules it is built from.
#include "reader/uu/uu_decoder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

using reader::CUuDecoder;
namespace fs = std::filesystem;

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(gen());
    return bytes;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The lines uuencode writes for the bytes, named name in the "begin" line.
std::vector<std::string> Uuencode(const testsupport::TempDir& dir, const std::vector<std::uint8_t>& bytes,
                                  const std::string& name)
{
    const std::string in = dir / "plain.bin";
    testsupport::WriteFileBytes(in, bytes);
    const auto run = testsupport::RunPeer({"uuencode", in, name});  // it writes nothing else on success
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return SplitLines(run.output);
}

// Answers the save dialog as a user who presses Save in the folder: the offered name inside it.
CUuDecoder::FileChooser SaveIn(const std::string& folder, std::vector<platform::ui::FileDialogRequest>* seen = nullptr)
{
    return [folder, seen](const platform::ui::FileDialogRequest& request) -> std::optional<std::string> {
        if (seen)
            seen->push_back(request);
        return folder + "/" + request.file_name;
    };
}

// The answers to the lines, in order.
std::vector<int> Feed(CUuDecoder& decoder, const std::vector<std::string>& lines)
{
    std::vector<int> answers;
    for (const auto& line : lines)
        answers.push_back(decoder.DecodeLine(line));
    return answers;
}

struct CodePagesGuard
{
    explicit CodePagesGuard(platform::win::CodePagePair pair) { platform::win::SetCodePages(pair); }
    ~CodePagesGuard() { platform::win::SetCodePages(m_old); }
    platform::win::CodePagePair m_old = platform::win::CurrentCodePages();
};

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(UuDecoder, DecodesWhatUuencodeWrote)
{
    ASSERT_TRUE(testsupport::RequirePeer("uuencode"));
    for (const std::size_t size : {0u, 1u, 2u, 3u, 44u, 45u, 46u, 4500u}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        fs::create_directory(dir / "out");
        const auto bytes = RandomBytes(size, static_cast<unsigned>(size));
        const auto lines = Uuencode(dir, bytes, "blob.bin");
        ASSERT_GE(lines.size(), 3u);
        CUuDecoder decoder;
        std::vector<platform::ui::FileDialogRequest> seen;
        decoder.SetFileChooser(SaveIn(dir / "out", &seen));
        std::vector<int> want(lines.size(), core::kUuGoOn);
        want.back() = core::kUuFinished;
        EXPECT_EQ(Feed(decoder, lines), want);
        EXPECT_EQ(decoder.Mode(), 0644u);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].file_name, "blob.bin");
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "out/blob.bin"), bytes);
        EXPECT_EQ(FolderNames(dir / "out"), std::vector<std::string>{"blob.bin"});  // no temporary left
        EXPECT_EQ(decoder.DecodeLine("begin 644 again.bin"), core::kUuFinished);    // finished stays finished
    }
}

TEST(UuDecoder, JoinsTheSectionsOfAMultipartPostingBetweenMailLines)
{
    ASSERT_TRUE(testsupport::RequirePeer("uuenview"));
    testsupport::TempDir dir;
    fs::create_directory(dir / "parts");
    fs::create_directory(dir / "out");
    const auto bytes = RandomBytes(30000, 7);
    testsupport::WriteFileBytes(dir / "big.bin", bytes);
    const auto run = testsupport::RunPeer({"uuenview", "-u", "-200", "-od", dir / "parts", "big.bin"}, dir.Str());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto parts = FolderNames(dir / "parts");
    ASSERT_GE(parts.size(), 3u);

    // Each part as the text of an echomail: kludges, the part, tear line, origin and SEEN-BY lines, which hold
    // only characters that data lines use, and blanks.
    std::vector<std::string> text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text.push_back("\x01MSGID: 2:5020/1.42 6a0b" + std::to_string(i));
        text.push_back("Hello All, section " + std::to_string(i + 1) + " of " + std::to_string(parts.size()));
        for (const auto& line : SplitLines(testsupport::ReadFileText(dir / "parts/" + parts[i])))
            text.push_back(line);
        text.push_back("--- Vesk/2001");
        text.push_back(" * Origin: A POINT (2:5020/1.42)");
        text.push_back("SEEN-BY: 50/1 5020/1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27");
        text.push_back("\x01PATH: 5020/1");
    }
    CUuDecoder decoder;
    decoder.SetFileChooser(SaveIn(dir / "out"));
    int answer = core::kUuGoOn;
    for (const auto& line : text) {
        answer = decoder.DecodeLine(line);
        if (answer != core::kUuGoOn)
            break;
    }
    EXPECT_EQ(answer, core::kUuFinished);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "out/big.bin"), bytes);
}

TEST(UuDecoder, DamagedInput)
{
    ASSERT_TRUE(testsupport::RequirePeer("uuencode"));
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        int last_answer;  // the answer to the last line fed
        bool whole_file;  // the output holds the original bytes
    };
    const std::string lowercase(61, 'a');
    const Case cases[] = {
        // A line of a data line's length that does not decode is a hole: the rest is written, the end is an error.
        {"a line with characters above the grave accent is skipped",
         [&](auto& l) { l.insert(l.begin() + 2, "M" + lowercase); }, core::kUuFailed, true},
        {"a line too short for its count is skipped", [](auto& l) { l.insert(l.begin() + 2, "M!!!!"); },
         core::kUuFinished, true},
        {"empty lines and lines beginning with a blank are skipped",
         [](auto& l) {
             l.insert(l.begin() + 3, {"", " M!!!!", "\t"});
         },
         core::kUuFinished, true},
        {"the line after the zero line is not end", [](auto& l) { l.back() = "stop"; }, core::kUuFailed, true},
        {"the lines end inside the data", [](auto& l) { l.resize(l.size() - 3); }, core::kUuGoOn, false},
        {"a begin line without a mode is skipped", [](auto& l) { l[0] = "begin here the text starts"; }, core::kUuGoOn,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        fs::create_directory(dir / "out");
        const auto bytes = RandomBytes(1000, 3);
        auto lines = Uuencode(dir, bytes, "blob.bin");
        c.damage(lines);
        lines.insert(lines.begin(), {"Hello All,", "here comes the file:"});  // mail text before begin
        CUuDecoder decoder;
        decoder.SetFileChooser(SaveIn(dir / "out"));
        const auto answers = Feed(decoder, lines);
        EXPECT_EQ(answers.back(), c.last_answer);
        EXPECT_EQ(std::count(answers.begin(), answers.end() - 1, core::kUuGoOn),
                  static_cast<std::ptrdiff_t>(answers.size() - 1));
        decoder.Reset();
        if (c.whole_file)
            EXPECT_EQ(testsupport::ReadFileBytes(dir / "out/blob.bin"), bytes);
        else
            EXPECT_TRUE(fs::is_empty(dir / "out"));  // nothing half-written is left
    }
}

TEST(UuDecoder, CancelAndFilesThatCannotBeWritten)
{
    testsupport::TempDir dir;
    const std::vector<std::string> lines = {"begin 644 a.bin", "#86)C", "`", "end"};  // "abc"

    CUuDecoder cancelled;
    cancelled.SetFileChooser([](const auto&) { return std::nullopt; });
    EXPECT_EQ(Feed(cancelled, lines), (std::vector<int>{3, 2, 2, 2}));

    CUuDecoder no_folder;
    no_folder.SetFileChooser([&](const auto&) { return dir / "missing/a.bin"; });
    EXPECT_EQ(Feed(no_folder, lines), (std::vector<int>{1, 2, 2, 2}));

    // A full disk while the file is written: the old file of that name stays as it was, no temporary is left.
    testsupport::WriteFileText(dir / "a.bin", "old");
    platform::win::SetFileWriteHook([](const std::string&) { return ENOSPC; });
    CUuDecoder full;
    full.SetFileChooser([&](const auto&) { return dir / "a.bin"; });
    EXPECT_EQ(Feed(full, lines), (std::vector<int>{0, 0, 1, 2}));
    platform::win::SetFileWriteHook({});
    EXPECT_EQ(testsupport::ReadFileText(dir / "a.bin"), "old");
    EXPECT_EQ(FolderNames(dir.Str()), std::vector<std::string>{"a.bin"});

    CUuDecoder again;
    again.SetFileChooser([&](const auto&) { return dir / "a.bin"; });
    EXPECT_EQ(Feed(again, lines), (std::vector<int>{0, 0, 0, 2}));
    EXPECT_EQ(testsupport::ReadFileText(dir / "a.bin"), "abc");
}

TEST(UuDecoder, AReceivedNameStaysInTheChosenFolder)
{
    testsupport::TempDir dir;
    fs::create_directories(dir / "a/b");
    const CodePagesGuard russian({platform::win::CodePage::Cp866, platform::win::CodePage::Cp1251});
    for (const char* name : {"../../x", "..\\..\\x", "/x"}) {
        SCOPED_TRACE(name);
        CUuDecoder decoder;
        decoder.SetFileChooser(SaveIn(dir / "a/b"));
        EXPECT_EQ(Feed(decoder, {std::string("begin 644 ") + name, "#86)C", "`", "end"}),
                  (std::vector<int>{0, 0, 0, 2}));
        EXPECT_EQ(decoder.FileName(), name);
        EXPECT_EQ(testsupport::ReadFileText(dir / "a/b/x"), "abc");
        EXPECT_FALSE(fs::exists(dir / "x"));
        fs::remove(dir / "a/b/x");
    }
    // The name is OEM text; the dialog offers it in the system's spelling, with the program's title and filter.
    CUuDecoder decoder;
    std::vector<platform::ui::FileDialogRequest> seen;
    decoder.SetFileChooser(SaveIn(dir.Str(), &seen));
    EXPECT_EQ(decoder.DecodeLine("begin 600 \x8F\xE0\xA8\xA2\xA5\xE2.txt"), core::kUuGoOn);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(decoder.FileName(), "\xCF\xF0\xE8\xE2\xE5\xF2.txt");
    EXPECT_EQ(seen[0].file_name, "Привет.txt");
    EXPECT_TRUE(seen[0].save);
    EXPECT_TRUE(seen[0].overwrite_prompt);
    EXPECT_EQ(seen[0].title, "UUDECODE To");
    EXPECT_EQ(seen[0].filter, "All Files (*.*)|*.*||");
    decoder.Reset();
    EXPECT_EQ(FolderNames(dir.Str()), std::vector<std::string>{"a"});  // the temporary is gone
}

TEST(UuBeginLine, Cases)
{
    struct Case
    {
        std::string line;
        bool ok;
        unsigned mode;
        std::string name;
    };
    const Case cases[] = {
        {"begin 644 a.bin", true, 0644, "a.bin"},
        {"begin  0755   tool  with blanks", true, 0755, "tool"},  // the name ends at white space
        {"begin 644", false, 0, ""},
        {"begin abc a.bin", false, 0, ""},
        {"begin 8 a.bin", false, 0, ""},
        {"begin 644 " + std::string(300, 'n'), true, 0644, std::string(259, 'n')},  // cut to the name buffer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        unsigned mode = 0;
        std::string name;
        ASSERT_EQ(reader::ParseBeginLine(c.line, mode, name), c.ok);
        if (c.ok) {
            EXPECT_EQ(mode, c.mode);
            EXPECT_EQ(name, c.name);
        }
    }
}

TEST(UuOfferedFileName, Cases)
{
    const std::pair<const char*, const char*> cases[] = {
        {"report.zip", "report.zip"},
        {"../../x", "x"},
        {"..\\..\\x", "x"},
        {"/etc/passwd", "passwd"},
        {"..", ""},
        {"dir/", ""},
        {"a/.", ""},
        {"C:\\tmp\\f.txt", "f.txt"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(reader::OfferedFileName(in), want) << in;
}

TEST(UuDataLine, FullAndShortGroups)
{
    struct Case
    {
        const char* line;
        reader::UuDataLine kind;
        std::string bytes;
    };
    const Case cases[] = {
        {"#86)C", reader::UuDataLine::Bytes, "abc"},
        {"!80", reader::UuDataLine::Bytes, "a"},        // the last group carries one byte: two characters checked
        {"\"86)", reader::UuDataLine::Bytes, "ab"},     // two bytes: three characters checked
        {"#86)C~~", reader::UuDataLine::Bytes, "abc"},  // characters behind the groups are not looked at
        {"`", reader::UuDataLine::Zero, ""},
        {"#86)~", reader::UuDataLine::Skipped, ""},  // the fourth character of the group is above '`'
        {"#86 C", reader::UuDataLine::Skipped, ""},  // a blank inside the groups
        {"#86", reader::UuDataLine::Skipped, ""},    // too short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string out;
        EXPECT_EQ(reader::DecodeUuDataLine(c.line, out), c.kind);
        EXPECT_EQ(out, c.bytes);
    }
    // A full line: 'M' and 60 characters give 45 bytes.
    std::string full = "M";
    for (int i = 0; i < 15; ++i)
        full += "86)C";
    std::string out;
    EXPECT_EQ(reader::DecodeUuDataLine(full, out), reader::UuDataLine::Bytes);
    EXPECT_EQ(out.size(), 45u);
}

}  // namespace
