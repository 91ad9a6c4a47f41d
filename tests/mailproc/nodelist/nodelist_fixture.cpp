#include "tests/mailproc/nodelist/nodelist_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/nodelist/nodelist_directory.h"
#include "mailproc/nodelist/nodelist_files.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/file_system.h"
#include "platform/win/profile.h"

namespace nltest {

namespace fs = std::filesystem;
namespace ui = platform::ui;

namespace {

std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
                                     (static_cast<std::uint32_t>(b[at + 2]) << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

std::string Text(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t width)
{
    std::string text;
    for (std::size_t i = 0; i < width && b[at + i] != 0; ++i)
        text.push_back(static_cast<char>(b[at + i]));
    return text;
}

void SaveList(const std::string& path, const std::vector<std::string>& lines)
{
    core::CConfigList list;
    for (const std::string& line : lines)
        list.AddTail(line);
    ASSERT_EQ(list.SaveList(path, 0), 1);
}

}  // namespace

std::uint16_t BitwiseCrc16(std::string_view bytes)
{
    std::uint32_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
}

std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string NodelistText(int day, const std::vector<std::string>& body, bool ctrl_z)
{
    const std::string text = CrLf(body);
    char head[128];
    std::snprintf(head, sizeof head, ";A Test Nodelist for Friday, May 3, 2024 -- Day number %03d : %05u\r\n", day,
                  static_cast<unsigned>(BitwiseCrc16(text)));
    return head + text + (ctrl_z ? "\x1a" : "");
}

std::vector<RawIndexEntry> ReadAddressIndex(const std::string& path)
{
    const std::vector<std::uint8_t> b = testsupport::ReadFileBytes(path);
    EXPECT_EQ(b.size() % 14, 0u) << path;
    std::vector<RawIndexEntry> out;
    for (std::size_t at = 0; at + 14 <= b.size(); at += 14)
        out.push_back({U16(b, at), U16(b, at + 2), U16(b, at + 4), U16(b, at + 6), I32(b, at + 8), U16(b, at + 12)});
    return out;
}

std::vector<RawNameEntry> ReadNameIndex(const std::string& path)
{
    const std::vector<std::uint8_t> b = testsupport::ReadFileBytes(path);
    EXPECT_EQ(b.size() % 54, 0u) << path;
    std::vector<RawNameEntry> out;
    for (std::size_t at = 0; at + 54 <= b.size(); at += 54) {
        EXPECT_EQ(b[at + 39], 0) << "the name ends within its field";
        out.push_back({Text(b, at, 40), U16(b, at + 40), U16(b, at + 42), U16(b, at + 44), U16(b, at + 46),
                       I32(b, at + 48), U16(b, at + 52)});
    }
    return out;
}

std::vector<RawDirEntry> ReadDirectory(const std::string& path)
{
    const std::vector<std::uint8_t> b = testsupport::ReadFileBytes(path);
    EXPECT_EQ(b.size() % 308, 0u) << path;
    std::vector<RawDirEntry> out;
    for (std::size_t at = 0; at + 308 <= b.size(); at += 308)
        out.push_back({Text(b, at, 300), I32(b, at + 300), I32(b, at + 304)});
    return out;
}

void NodelistTest::SetUp()
{
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nInboundPath=" + Inbound() +
                                        "\nNodelistPath=" + Nodelist() + "\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    fs::create_directories(Inbound());
    fs::create_directories(Nodelist());
    fs::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::testing::Reset();
    core::ResetWrongNodelistNotice();
    mailproc::InstallNodelistDirectory(nullptr);
    mailproc::ClearDeletionQueue();
    core::SetStatusReceiver(this);
}

void NodelistTest::TearDown()
{
    core::SetStatusReceiver(nullptr);
    mailproc::InstallNodelistDirectory(nullptr);
    ui::testing::Reset();
}

int NodelistTest::OnStatusCommand(const std::string& text)
{
    constexpr std::string_view kLine = "NL_ADD_LISTBOX ";
    if (text.compare(0, kLine.size(), kLine) == 0) {
        std::lock_guard lock(m_lock);
        m_log.push_back(text.substr(kLine.size()));
    }
    return 1;
}

void NodelistTest::WriteConfig(const std::vector<std::string>& lines)
{
    SaveList(m_dir / "nodelist.cfg", lines);
}

void NodelistTest::WritePrivateNodes(const std::vector<std::string>& lines)
{
    SaveList(m_dir / "addnodes.cfg", lines);
}

void NodelistTest::WriteAddressBook(const std::vector<std::string>& lines)
{
    SaveList(m_dir / "Adrbook.cfg", lines);
}

void NodelistTest::WriteProfile(const std::string& section, const std::string& key, const std::string& value)
{
    ASSERT_TRUE(platform::win::WriteProfileString(core::ProfileFileName(), section, key, value));
}

void NodelistTest::SetAge(const std::string& path, int seconds_ago)
{
    const std::time_t when = std::time(nullptr) - seconds_ago;
    ASSERT_EQ(platform::win::SetFileTimes(path, when, when), platform::win::FileError::None) << path;
}

std::vector<std::string> NodelistTest::Log()
{
    std::lock_guard lock(m_lock);
    return m_log;
}

bool NodelistTest::Logged(std::string_view needle)
{
    for (const std::string& line : Log())
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

void NodelistTest::ClearLog()
{
    std::lock_guard lock(m_lock);
    m_log.clear();
}

bool NodelistTest::ShownText(std::string_view key, std::span<const core::CatalogArg> args)
{
    std::string full_key, text;
    if (!core::BuildMessageText(key, args, full_key, text))
        return false;
    for (const auto& box : ui::testing::BoxLog())
        if (box.text == text)
            return true;
    return false;
}

std::size_t NodelistTest::BoxCount() const
{
    return ui::testing::BoxLog().size();
}

}  // namespace nltest
