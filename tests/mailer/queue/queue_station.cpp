#include "tests/mailer/queue/queue_station.h"

#include <filesystem>

#include "core/config/config_list.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace queuefix {

int FakeNodelist::FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out)
{
    out = core::NodeInfo{};
    const auto it = systems.find({zone, net, node, point});
    if (it == systems.end())
        return 0;
    out.system = it->second.first;
    out.phone = it->second.second;
    return 1;
}

int FakeNodelist::FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodelist::FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodelist::FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

void QueueStation::SetUp()
{
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nOutboundPath=" + Outbound() + "\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    std::filesystem::create_directories(Outbound());
    core::SetNodeLookupService(&m_nodes);
    SetBosses({});
}

void QueueStation::TearDown()
{
    core::SetNodeLookupService(nullptr);
    SetBosses({});
}

void QueueStation::SetBosses(const std::vector<Boss>& bosses)
{
    core::CConfigList list;
    for (const Boss& b : bosses) {
        std::vector<std::string> fields(24);
        fields[0] = b.name;
        fields[1] = b.address;
        fields[2] = b.phone;
        fields[4] = b.own;
        fields[5] = b.password;
        fields[21] = b.not_queued;
        std::string line;
        for (std::size_t i = 0; i < fields.size(); ++i)
            line += (i ? "\t" : "") + fields[i];
        list.AddTail(line);
    }
    core::SetBossList(list);
}

void QueueStation::Put(const std::string& dir_form, const std::string& name, const std::string& text)
{
    std::filesystem::create_directories(Folder(dir_form));
    testsupport::WriteFileText(Folder(dir_form) + "/" + name, text);
}

}  // namespace queuefix
