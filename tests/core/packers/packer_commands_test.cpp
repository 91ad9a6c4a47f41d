// The built-in rows' command lines run with the real archivers: packing moves the packets into an archive of
// the row's own signature, unpacking brings them back into the target folder.

#include "core/packers/packer_table.h"

#include "platform/win/process.h"
#include "tests/support/peer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace core {
namespace {

namespace fs = std::filesystem;

// The command's words with "%f" and "%p" put in as the runner does: a "%p" word of a pack command stands
// for the packets (one argument each), any other placeholder is replaced within its word.
std::vector<std::string> Argv(const std::string& command, const std::string& archive,
                              const std::vector<std::string>& files, const std::string& folder)
{
    std::vector<std::string> argv;
    for (std::string word : platform::win::SplitCommandLine(command)) {
        if (word == "%p" && !files.empty()) {
            argv.insert(argv.end(), files.begin(), files.end());
            continue;
        }
        for (std::size_t at; (at = word.find("%f")) != std::string::npos;)
            word.replace(at, 2, archive);
        for (std::size_t at; (at = word.find("%p")) != std::string::npos;)
            word.replace(at, 2, folder);
        argv.push_back(word);
    }
    return argv;
}

int RunCommand(const std::vector<std::string>& argv, const std::string& cwd)
{
    platform::win::ProcessOptions options;
    options.argv = argv;
    options.working_directory = cwd;
    options.timeout_ms = 120000;
    options.output = platform::win::ProcessOutput::Discard;
    const platform::win::ProcessResult r = platform::win::RunProcess(options);
    return r.outcome == platform::win::ProcessOutcome::Exited ? r.exit_code : -1;
}

std::vector<std::uint8_t> Head(const std::string& path)
{
    auto bytes = testsupport::ReadFileBytes(path);
    bytes.resize(std::min(bytes.size(), kSignatureBytes));
    return bytes;
}

class BuiltinPackerCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadPackerTable(m_rows, {}, false);
        fs::create_directories(m_dir / "out");
        fs::create_directories(m_dir / "in");
        for (int i = 0; i < 200; ++i)
            m_text += "AREA:FIDO.TEST line " + std::to_string(i) + "\r\n";
        for (int i = 0; i < 2048; ++i)
            m_binary.push_back(static_cast<std::uint8_t>((i * 7919) >> 3));
    }

    // Packs two packets with the row's pack command and unpacks them with its unpack command.
    void RoundTrip(const char* name, const char* peer_pack, const char* peer_unpack, const char* archive_name)
    {
        SCOPED_TRACE(name);
        if (!testsupport::RequirePeer(peer_pack) || !testsupport::RequirePeer(peer_unpack))
            return;
        const PackerEntry& row = m_rows[static_cast<std::size_t>(FindPackerRow(m_rows, name))];
        const std::string out = m_dir / "out";
        const std::string a = out + "/0000a001.pkt";
        const std::string b = out + "/0000a002.pkt";
        testsupport::WriteFileText(a, m_text);
        testsupport::WriteFileBytes(b, m_binary);
        const std::string archive = out + "/" + archive_name;

        ASSERT_EQ(RunCommand(Argv(row.packCommand, archive, {a, b}, out), out), 0) << row.packCommand;
        EXPECT_FALSE(fs::exists(a)) << "packing moves the packets";
        EXPECT_FALSE(fs::exists(b));
        EXPECT_EQ(MatchPackerSignature(m_rows, Head(archive)), FindPackerRow(m_rows, name));

        const std::string in = m_dir / "in";
        ASSERT_EQ(RunCommand(Argv(row.unpackCommand, archive, {}, in), in), 0) << row.unpackCommand;
        EXPECT_EQ(testsupport::ReadFileText(in + "/0000a001.pkt"), m_text);
        EXPECT_EQ(testsupport::ReadFileBytes(in + "/0000a002.pkt"), m_binary);
        fs::remove_all(in);
        fs::create_directories(in);
        fs::remove(archive);
    }

    PackerRows m_rows;
    testsupport::TempDir m_dir;
    std::string m_text;
    std::vector<std::uint8_t> m_binary;
};

TEST_F(BuiltinPackerCommands, PackAndUnpack)
{
    RoundTrip("PKZIP", "zip", "unzip", "bundle.mo0");
    RoundTrip("ARJ", "arj", "arj", "bundle.tu0");
    RoundTrip("LHARC", "jlha", "lhasa", "bundle.we0");
    RoundTrip("ARC-I", "arc", "arc", "bundle.th0");
}

TEST_F(BuiltinPackerCommands, RarUnpackCommand)
{
    if (!testsupport::RequirePeer("unrar-free"))
        return;
    const PackerEntry& row = m_rows[static_cast<std::size_t>(FindPackerRow(m_rows, "RAR"))];
    const fs::path fixture =
        fs::path(testsupport::SourceDir()) / "tests" / "archive" / "data" / "test_read_format_rar4_encrypted.rar";
    ASSERT_TRUE(fs::exists(fixture));
    const std::string in = m_dir / "in";
    // The archive's plain entries come out; its encrypted ones cannot without a password.
    (void)RunCommand(Argv(row.unpackCommand, fixture.string(), {}, in), in);
    EXPECT_TRUE(fs::exists(in + "/a.txt"));
    EXPECT_TRUE(fs::exists(in + "/c.txt"));
}

}  // namespace
}  // namespace core
