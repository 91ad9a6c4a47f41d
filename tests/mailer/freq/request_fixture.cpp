#include "tests/mailer/freq/request_fixture.h"

#include <filesystem>

#include "core/config/config_list.h"
#include "core/msgbase/boss_lookup.h"
#include "mailer/freq/request_lists.h"

namespace freqfix {

void RequestStation::SetUp()
{
    OutboundTree::SetUp();
    std::filesystem::create_directories(Inbound());
    // The boss 2:999/1 with this point as 2:999/1.42.
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:999/1\t\t\t2:999/1.42\t");
    core::SetBossList(bosses);
    core::SetOwnAkaList({});
    m_caller.sysop = "Peer Sysop";
    m_caller.akas = {"2:999/2.0"};
    SetLists({}, {});
}

void RequestStation::TearDown()
{
    SetLists({}, {});
    core::SetBossList({});
    core::SetOwnAkaList({});
    OutboundTree::TearDown();
}

void RequestStation::Request(const std::string& text, const std::string& name)
{
    Put(Inbound() + "/" + name, text);
}

void RequestStation::SetLists(const std::vector<std::string>& magics, const std::vector<std::string>& paths)
{
    (void)mailer::SaveRequestList(mailer::RequestList::Magics, magics);
    (void)mailer::SaveRequestList(mailer::RequestList::Paths, paths);
}

}  // namespace freqfix
