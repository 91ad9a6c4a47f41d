#include "tests/mailer/fax/fax_station.h"

#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "mailer/fax/fax_settings.h"
#include "tests/core/msgbase/base_fixture.h"

namespace faxtest {

namespace fs = std::filesystem;

void FaxStation::SetUp()
{
    EmsiStation::SetUp();
    core::DbCloseAreas();
    const std::string base = m_dir / "MsgBase";
    fs::create_directories(base);
    fixture::WriteAreaList(base, fixture::WithFixedAreas());
    char cwd[4096];
    m_old_cwd = getcwd(cwd, sizeof cwd) ? cwd : ".";
    ASSERT_EQ(chdir(m_dir.Str().c_str()), 0);
    ASSERT_EQ(core::DbLoadAreas(false), core::AREADB_OK);
    SetSettings(false, false);
}

void FaxStation::TearDown()
{
    core::DbCloseAreas();
    mailer::SetFaxSettings(core::CConfigList());
    (void)chdir(m_old_cwd.c_str());
    EmsiStation::TearDown();
}

void FaxStation::SetSettings(bool convert, bool keep_raw, const std::string& page_viewer)
{
    core::CConfigList settings;
    for (const char* line : {"", "-", "-", "fax"})
        settings.AddTail(line);
    settings.AddTail(page_viewer);
    settings.INT4 = convert ? 0 : 1;
    settings.INT3 = keep_raw ? 1 : 0;
    mailer::SetFaxSettings(settings);
}

std::string FaxStation::CallFolder() const
{
    std::vector<std::string> found;
    if (!fs::is_directory(Base()))
        return {};
    for (const auto& day : fs::directory_iterator(Base()))
        for (const auto& time : fs::directory_iterator(day.path()))
            found.push_back(time.path().string() + "/");
    return found.size() == 1 ? found.front() : std::string();
}

std::vector<std::pair<core::MailHeader, std::string>> FaxStation::Netmail() const
{
    std::vector<std::pair<core::MailHeader, std::string>> out;
    std::vector<core::MailHeader> headers;
    EXPECT_TRUE(core::DbReadAllHeaders(0, headers));
    for (core::MailHeader& h : headers) {
        std::string text;
        EXPECT_EQ(core::DbGetMailText(0, h, text), core::AREADB_OK);
        out.emplace_back(h, text);
    }
    return out;
}

std::vector<std::uint8_t> FaxStation::Bytes(const std::string& path)
{
    return testsupport::ReadFileBytes(path);
}

std::string PageOnWire(const std::vector<std::uint8_t>& page)
{
    std::string wire;
    for (const std::uint8_t byte : page) {
        std::uint8_t reversed = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (1 << bit))
                reversed = static_cast<std::uint8_t>(reversed | (0x80 >> bit));
        wire.push_back(static_cast<char>(reversed));
        if (reversed == 0x10)
            wire.push_back(static_cast<char>(0x10));
    }
    return wire + "\x10\x03";
}

std::vector<std::uint8_t> PageBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

}  // namespace faxtest
