// The UU encoder against uudecode (our lines decoded by it) and uuencode (its lines decoded by ours) for small
// and large files, the information block and the lines around the data, the refusal of a file that needs too
// many sections, and the blanks of an old encoder, which the decoder reports as an incomplete decode.
#include "reader/uu/uu_encoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/mail/uu_collection.h"
#include "reader/uu/uu_decoder.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using reader::CUuEncoder;

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(gen());
    return bytes;
}

// Every line the encoder gives for the file, the information block split at its CR LF; the last result too.
std::vector<std::string> EncodeFile(const std::string& path, std::uint32_t* last = nullptr)
{
    CUuEncoder encoder;
    encoder.SetFileChooser([path](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(path); });
    encoder.SetClock(1780000000);
    std::vector<std::string> lines;
    std::string line;
    std::uint32_t result = 0;
    while ((result = encoder.EncodeLine(line, 1000)) == reader::kUuLine) {
        for (std::size_t at = 0;;) {
            const std::size_t end = line.find("\r\n", at);
            lines.push_back(line.substr(at, end - at));
            if (end == std::string::npos)
                break;
            at = end + 2;
        }
    }
    if (result == reader::kUuEndLine)
        lines.push_back(line);
    if (last)
        *last = result;
    EXPECT_EQ(encoder.EncodeLine(line, 1000), reader::kUuAlreadyDone);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Feeds the lines to our decoder, saving into the folder; the last answer.
int DecodeLines(const std::vector<std::string>& lines, const std::string& folder)
{
    reader::CUuDecoder decoder;
    decoder.SetFileChooser([folder](const platform::ui::FileDialogRequest& request) {
        return std::optional<std::string>(folder + "/" + request.file_name);
    });
    int answer = core::kUuGoOn;
    for (const std::string& line : lines)
        if ((answer = decoder.DecodeLine(line)) != core::kUuGoOn)
            break;
    return answer;
}

TEST(UuEncoder, OursDecodeWithUudecodeAndUuencodesDecodeWithOurs)
{
    ASSERT_TRUE(testsupport::RequirePeer("uudecode"));
    ASSERT_TRUE(testsupport::RequirePeer("uuencode"));
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{45}, std::size_t{46}, std::size_t{1024 * 1024}}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        const auto bytes = RandomBytes(size, static_cast<unsigned>(size) + 7);
        testsupport::WriteFileBytes(dir / "my file.bin", bytes);
        std::uint32_t last = 0;
        const std::vector<std::string> lines = EncodeFile(dir / "my file.bin", &last);
        EXPECT_EQ(last, reader::kUuEndLine);
        testsupport::WriteFileText(dir / "ours.uue", Joined(lines));
        const auto ours = testsupport::RunPeer({"uudecode", "-o", dir / "by_uudecode.bin", dir / "ours.uue"});
        EXPECT_EQ(ours.exit_code, 0) << ours.output;
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "by_uudecode.bin"), bytes);

        const auto theirs = testsupport::RunPeer({"uuencode", dir / "my file.bin", "theirs.bin"});
        ASSERT_EQ(theirs.exit_code, 0) << theirs.output;
        std::vector<std::string> their_lines;
        for (std::size_t at = 0; at < theirs.output.size();) {
            const std::size_t end = theirs.output.find('\n', at);
            their_lines.push_back(theirs.output.substr(at, end - at));
            at = end == std::string::npos ? theirs.output.size() : end + 1;
        }
        fs::create_directory(dir / "out");
        EXPECT_EQ(DecodeLines(their_lines, dir / "out"), core::kUuFinished);
        EXPECT_EQ(testsupport::ReadFileBytes(dir / "out/theirs.bin"), bytes);
    }
}

TEST(UuEncoder, TheInformationBlockAndTheLinesAroundTheData)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "empty file.txt", {});
    const std::time_t modified = 1770000000;
    fs::last_write_time(dir / "empty file.txt",
                        fs::file_time_type::clock::now() +
                            (std::chrono::system_clock::from_time_t(modified) - std::chrono::system_clock::now()));
    std::vector<std::string> lines = EncodeFile(dir / "empty file.txt");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "            source file name : empty_file.txt");
    EXPECT_EQ(lines[1], "               original size : 0 (0 kb)");
    EXPECT_EQ(lines[2].substr(0, 31), "                  created on : ");
    EXPECT_EQ(lines[3].substr(0, 31), "                  encoded on : ");
    EXPECT_NE(lines[2], lines[3]);  // the file's time, then the encoding time
    EXPECT_EQ(lines[4], "    approximate encoded size : 0 kb");
    EXPECT_EQ(lines[5], "          number of sections : 1");
    EXPECT_EQ(lines[6], "           lines per section : 340");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "section 1 of 1 of file empty_file.txt   -=< Vesk-uuencoder >=-");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "begin 644 empty_file.txt");
    EXPECT_EQ(lines[11], "`");  // the line for zero bytes
    EXPECT_EQ(lines[12], "end");

    testsupport::WriteFileBytes(dir / "data", RandomBytes(46 * 1024, 1));
    lines = EncodeFile(dir / "data");
    EXPECT_EQ(lines[1], "               original size : 47104 (46 kb)");
    EXPECT_EQ(lines[4], "    approximate encoded size : 61 kb");
    EXPECT_EQ(lines[5], "          number of sections : 4");  // 340 lines of 45 bytes each
    EXPECT_EQ(lines[11][0], 'M');                             // a full line: 45 bytes in 60 characters
    EXPECT_EQ(lines[11].size(), 61u);
    EXPECT_EQ(reader::EncodeUuDataLine(std::string(3, '\0')), "#````");
    EXPECT_EQ(reader::EncodeUuDataLine("Cat"), "#0V%T");
}

TEST(UuEncoder, FilesThatNeedTooManySectionsOrCannotBeReadAreRefused)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "big", {});
    fs::resize_file(dir / "big", 99u * 340u * 45u + 1u);  // the 100th section
    std::uint32_t last = 0;
    EXPECT_TRUE(EncodeFile(dir / "big", &last).empty());
    EXPECT_EQ(last, reader::kUuTooManySections);
    EXPECT_TRUE(EncodeFile(dir / "missing", &last).empty());
    EXPECT_EQ(last, reader::kUuCannotOpen);

    CUuEncoder cancelled;
    cancelled.SetFileChooser([](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(); });
    std::string line;
    EXPECT_EQ(cancelled.EncodeLine(line, 1000), reader::kUuEncodeCancelled);
    EXPECT_EQ(cancelled.EncodeLine(line, 1000), reader::kUuAlreadyDone);
    CUuEncoder small;
    small.SetFileChooser(
        [&](const platform::ui::FileDialogRequest&) { return std::optional<std::string>(dir / "big"); });
    fs::resize_file(dir / "big", 100);
    EXPECT_EQ(small.EncodeLine(line, 400), reader::kUuBufferSmall);
}

// An old encoder wrote blanks for zero. Its data lines do not decode, so the file has holes: it is written, but
// the decode ends in an error rather than "Done".
TEST(UuEncoder, BlanksOfAnOldEncoderEndTheDecodeInAnError)
{
    ASSERT_TRUE(testsupport::RequirePeer("uuencode"));
    testsupport::TempDir dir;
    std::vector<std::uint8_t> bytes = RandomBytes(400, 5);
    for (std::size_t i = 0; i < bytes.size(); i += 7)
        bytes[i] = 0;  // zeros encode as the grave accent
    testsupport::WriteFileBytes(dir / "zeros.bin", bytes);
    const auto run = testsupport::RunPeer({"uuencode", dir / "zeros.bin", "zeros.bin"});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::string old = run.output;
    std::replace(old.begin(), old.end(), '`', ' ');
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < old.size();) {
        const std::size_t end = old.find('\n', at);
        lines.push_back(old.substr(at, end - at));
        at = end == std::string::npos ? old.size() : end + 1;
    }
    fs::create_directory(dir / "out");
    EXPECT_EQ(DecodeLines(lines, dir / "out"), core::kUuFailed);
    EXPECT_TRUE(fs::exists(dir / "out/zeros.bin"));
}

}  // namespace
