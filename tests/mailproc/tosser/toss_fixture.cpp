#include "tests/mailproc/tosser/toss_fixture.h"

#include <algorithm>
#include <filesystem>

#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/tosser/tosser_services.h"
#include "platform/win/profile.h"

namespace tossfix {

void TossTest::SetUp()
{
    MsgBaseTest::SetUp();
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nMsgBasePath=" + Base() +
                                        "\nInboundPath=" + Inbound() + "\nOutboundPath=" + (m_dir / "Outbound") +
                                        "\nFirstName=Point\nSecondName=User\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    std::filesystem::create_directories(Inbound());
    ASSERT_EQ(core::DbLoadAreas(true), core::AREADB_OK);
    ASSERT_EQ(core::DbCreateDefaultAreas(), core::AREADB_OK);
    mailproc::TosserServices s;
    s.window_line = [this](const std::string& l) { m_window.push_back(l); };
    s.log_line = [this](const std::string& l) { m_log.push_back(l); };
    s.status = [this](const std::string& c) { m_status.push_back(c); };
    s.sound = [this](const std::string& e) { m_sounds.push_back(e); };
    s.message = [this](std::string_view key, std::span<const core::CatalogArg>) {
        m_messages.emplace_back(key);
        return 1;
    };
    mailproc::SetTosserServices(s);
}

void TossTest::TearDown()
{
    mailproc::SetTosserServices({});
    MsgBaseTest::TearDown();
}

std::vector<StoredMail> TossTest::Mails(const std::string& tag) const
{
    std::vector<StoredMail> out;
    const int index = core::DbFindArea(tag);
    if (index < 0)
        return out;
    core::MailHeader h;
    for (auto r = core::DbReadFirstHeader(index, h); r == core::AREADB_OK; r = core::DbReadNextHeader(index, h)) {
        if (h.status & core::kMailExported)
            continue;  // the base's own notices of new areas
        StoredMail m{h, {}};
        (void)core::DbGetMailText(index, h, m.text);
        out.push_back(m);
    }
    return out;
}

bool TossTest::HasLine(const std::string& needle) const
{
    return std::any_of(m_window.begin(), m_window.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

void TossTest::WriteProfile(const std::string& section, const std::string& key, const std::string& value)
{
    ASSERT_TRUE(platform::win::WriteProfileString(core::ProfileFileName(), section, key, value));
}

std::vector<std::string> TossTest::InboundNames() const
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Inbound()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tossfix
