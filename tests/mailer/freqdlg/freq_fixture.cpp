#include "tests/mailer/freqdlg/freq_fixture.h"

#include <filesystem>

#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "mailer/freqdlg/request_presets.h"
#include "platform/ui/application.h"
#include "platform/ui/testing.h"

namespace freqfix {

namespace ui = platform::ui;

void FakeNodes::Add(int zone, int net, int node, int point, core::NodeInfo info)
{
    info.zone = static_cast<std::uint16_t>(zone);
    info.net = static_cast<std::uint16_t>(net);
    info.node = static_cast<std::uint16_t>(node);
    info.point = static_cast<std::uint16_t>(point);
    m_nodes[{zone, net, node, point}] = std::move(info);
}

int FakeNodes::FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out)
{
    const auto found = m_nodes.find({zone, net, node, point});
    out = found == m_nodes.end() ? core::NodeInfo{} : found->second;
    return found == m_nodes.end() ? 0 : 1;
}

int FakeNodes::FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodes::FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

int FakeNodes::FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&)
{
    count = 0;
    return 0;
}

void FreqTest::SetUp()
{
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nOutboundPath=" + Outbound() +
                                        "\nUtilPath=" + Util() + "\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    std::filesystem::create_directories(Outbound());
    std::filesystem::create_directories(Util());
    std::filesystem::copy_file(testsupport::SourceDir() + "/data/VeskMsg.def", m_dir / "VeskMsg.def");
    core::SetNodeLookupService(&m_nodes);
    core::CConfigList bosses;
    bosses.AddTail("Boss\t2:5020/1\t7-495-1234567\t\t2:5020/1.42");
    core::SetBossList(bosses);
    ui::InitializeUi(ui::BackendKind::Headless);
    ui::testing::Reset();
    mailer::RequestPresets() = {};
}

void FreqTest::TearDown()
{
    ui::testing::Reset();
    core::SetNodeLookupService(nullptr);
    core::SetBossList({});
    mailer::RequestPresets() = {};
}

std::vector<std::string> FreqTest::Boxes() const
{
    std::vector<std::string> texts;
    for (const auto& box : ui::testing::BoxLog())
        texts.push_back(box.text);
    return texts;
}

}  // namespace freqfix
