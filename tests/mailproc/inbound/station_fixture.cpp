#include "tests/mailproc/inbound/station_fixture.h"

#include <filesystem>

#include "core/catalog/catalog_boxes.h"
#include "core/config/config_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/packers/packer_table.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_processor.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"
#include "platform/win/code_page.h"
#include "tests/support/temp_dir.h"

namespace stationfix {

namespace fs = std::filesystem;
namespace ui = platform::ui;

std::string TabLine(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    return line;
}

void StationTest::SetUp()
{
    TossTest::SetUp();
    if (HasFatalFailure())
        return;
    for (const char* name : {"VeskMsg.def", "lang.def"})
        fs::copy_file(testsupport::SourceDir() + "/data/" + name, m_dir / name);
    WriteProfile("Common", "UtilPath", Util());
    WriteProfile("Common", "MultimedPath", Multimed());
    WriteProfile("Common", "NodelistPath", Nodelist());
    core::LoadBasePaths(m_dir.Str());
    for (const std::string& folder : {Multimed(), Nodelist(), Outbound()})
        fs::create_directories(folder);
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::testing::Reset();
    core::SetBossList({});
    (void)mailproc::LoadTicEchoes();
    mailproc::SetTicManagerPause([](int) {});
    core::SetStatusReceiver(this);
}

void StationTest::TearDown()
{
    core::SetStatusReceiver(nullptr);
    mailproc::SetTicManagerPause({});
    core::SetBossList({});
    ui::testing::Reset();
    TossTest::TearDown();
}

int StationTest::OnStatusCommand(const std::string& text)
{
    constexpr std::string_view kMailer = "MAILER_ADD_LISTBOX ";
    if (text.compare(0, kMailer.size(), kMailer) == 0) {
        std::lock_guard lock(m_lines_lock);
        m_mailer_lines.push_back(text.substr(kMailer.size()));
    }
    return 1;
}

void StationTest::SetBosses(const std::vector<std::vector<std::string>>& bosses)
{
    core::CConfigList list;
    for (const auto& fields : bosses)
        list.AddTail(TabLine(fields));
    core::SetBossList(list);
}

std::vector<std::string> StationTest::MailerLines()
{
    std::lock_guard lock(m_lines_lock);
    return m_mailer_lines;
}

bool StationTest::MailerSaid(const std::string& needle)
{
    for (const std::string& line : MailerLines())
        if (line.find(needle) != std::string::npos)
            return true;
    return false;
}

bool StationTest::ShownText(std::string_view key, std::span<const core::CatalogArg> args)
{
    std::string full_key, text;
    if (!core::BuildMessageText(key, args, full_key, text))
        return false;
    for (const auto& box : ui::testing::BoxLog())
        if (box.text == text)
            return true;
    return false;
}

std::size_t StationTest::BoxCount() const
{
    return ui::testing::BoxLog().size();
}

std::vector<std::string> StationTest::Notices() const
{
    std::vector<std::string> texts;
    core::MailHeader h;
    for (auto r = core::DbReadFirstHeader(0, h); r == core::AREADB_OK; r = core::DbReadNextHeader(0, h)) {
        if (h.from.Get() != "TIC-manager")
            continue;
        std::string text;
        (void)core::DbGetMailText(0, h, text);
        // Behind the last kludge line and the blank lines the writer puts there, up to the tear line.
        const std::size_t kludge = text.rfind('\x01');
        const std::size_t start = kludge == std::string::npos ? 0 : text.find('\r', kludge) + 3;
        const std::size_t end = text.find("---", start);
        texts.push_back(platform::win::OemToAnsi(text.substr(start, end - start)));
    }
    return texts;
}

void StationTest::UseDefaultPackers()
{
    core::LoadPackerTable(true);
}

}  // namespace stationfix
