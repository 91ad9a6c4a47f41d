#pragma once
// A station for the request server's tests: a data folder with an inbound and file areas, the magic and
// served-folder lists, a boss, the caller of the session and the mailer's lines recorded.

#include <string>
#include <vector>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/outbound/send_list.h"
#include "tests/mailer/outbound/outbound_tree.h"

namespace freqfix {

class RequestStation : public outboundfix::OutboundTree
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Inbound() const { return m_dir / "inbound"; }
    std::string Area(const std::string& name) const { return Files() + "/" + name; }
    // Writes the request file into the inbound.
    void Request(const std::string& text, const std::string& name = "03E70002.REQ");
    // Sets both lists (in memory and in their files).
    static void SetLists(const std::vector<std::string>& magics, const std::vector<std::string>& paths);
    // The paths of the send list with their delete marks.
    static std::vector<std::string> Sent(const mailer::SendList& list) { return Paths(list); }

    mailer::RemoteSessionData m_caller;
};

}  // namespace freqfix
