#pragma once
// A station for the tests of the TIC manager, the inbound post-processing and the job threads: the tosser's
// station with the utility, multimedia and nodelist folders, the message catalog, the mailer's lines recorded
// from the status channel, boxes answered by the window layer, and bosses set in memory.

#include <string>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/logs/status_channel.h"
#include "tests/mailproc/tosser/toss_fixture.h"

namespace stationfix {

class StationTest : public tossfix::TossTest, public core::StatusReceiver
{
protected:
    void SetUp() override;
    void TearDown() override;

    int OnStatusCommand(const std::string& text) override;

    std::string Util() const { return m_dir / "Util"; }
    std::string Multimed() const { return m_dir / "Multimed"; }
    std::string Nodelist() const { return m_dir / "Nodelist"; }
    std::string Outbound() const { return m_dir / "Outbound"; }

    // Boss lines from their fields (0 name, 1 address, 4 own address, 7 to 11 files, 16 TIC password).
    void SetBosses(const std::vector<std::vector<std::string>>& bosses);
    // The mailer lines so far, and whether one holds the text.
    std::vector<std::string> MailerLines();
    bool MailerSaid(const std::string& needle);
    // Whether a box showed the catalog text of the key with the arguments.
    template <class... Args> bool Shown(std::string_view key, const Args&... args)
    {
        const core::CatalogArg list[] = {core::CatalogArg(args)...};
        return ShownText(key, std::span<const core::CatalogArg>(list, sizeof...(Args)));
    }
    bool ShownText(std::string_view key, std::span<const core::CatalogArg> args);
    std::size_t BoxCount() const;
    // The texts of the TIC manager's notices in NETMAIL, up to the tear line, in file order.
    std::vector<std::string> Notices() const;
    // The built-in packer table (its ZIP row unpacks with "unzip -o -j %f -d %p").
    void UseDefaultPackers();

private:
    std::mutex m_lines_lock;
    std::vector<std::string> m_mailer_lines;
};

// The fields as a TAB line.
std::string TabLine(const std::vector<std::string>& fields);

}  // namespace stationfix
