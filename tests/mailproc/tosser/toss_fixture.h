#pragma once
// A station for tosser tests: a data folder with its profile, inbound, outbound and message base, and the
// tosser's reports recorded instead of shown.

#include <string>
#include <utility>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "tests/core/msgbase/base_fixture.h"

namespace tossfix {

struct StoredMail
{
    core::MailHeader header;
    std::string text;
};

class TossTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Inbound() const { return m_dir / "Inbound"; }
    std::string InboundFile(const std::string& name) const { return Inbound() + "/" + name; }
    // Mails of the area with that tag, in file order, without the local notices (marked exported) that the
    // message base writes itself; empty when there is no such area.
    std::vector<StoredMail> Mails(const std::string& tag) const;
    bool HasLine(const std::string& needle) const;  // a window line holding the text
    void WriteProfile(const std::string& section, const std::string& key, const std::string& value);
    std::vector<std::string> InboundNames() const;

    std::vector<std::string> m_window;
    std::vector<std::string> m_log;
    std::vector<std::string> m_messages;  // catalog keys shown
    std::vector<std::string> m_status;    // status-channel commands
    std::vector<std::string> m_sounds;
};

}  // namespace tossfix
