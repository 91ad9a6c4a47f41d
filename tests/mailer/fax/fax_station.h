#pragma once
// A station for the fax tests: the handshake station's profile and mailer lines, a message base with NETMAIL
// for the notice, the fax settings in memory with the base folder "fax" of the data folder, and the helpers
// that read back what a call left.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "tests/mailer/support/emsi_station.h"

namespace faxtest {

class FaxStation : public mailertest::EmsiStation
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fax settings: viewer lines, switches (conversion off unless asked for).
    void SetSettings(bool convert, bool keep_raw, const std::string& page_viewer = "");
    std::string Base() const { return m_dir / "fax"; }
    // The folder of the one call received (with its trailing '/'), empty when none or more.
    std::string CallFolder() const;
    // The mails of NETMAIL with their texts.
    std::vector<std::pair<core::MailHeader, std::string>> Netmail() const;
    static std::vector<std::uint8_t> Bytes(const std::string& path);

private:
    std::string m_old_cwd;
};

// Raw page bytes as a class 2 modem sends them: every byte's bits reversed, DLE doubled, DLE ETX at the end.
std::string PageOnWire(const std::vector<std::uint8_t>& page);
// Page bytes of the size, from the seed.
std::vector<std::uint8_t> PageBytes(std::size_t size, unsigned seed);

}  // namespace faxtest
