#include "tests/mailer/outbound/outbound_tree.h"

#include <algorithm>
#include <filesystem>

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"

namespace outboundfix {

namespace {
constexpr std::string_view kMailerLine = "MAILER_ADD_LISTBOX ";
}

void OutboundTree::SetUp()
{
    const std::string ini = m_dir / "vesk.ini";
    testsupport::WriteFileText(ini, "[Common]\nBasePath=" + m_dir.Str() + "\nOutboundPath=" + Outbound() + "\n");
    core::SetProfileFileName(ini);
    core::LoadBasePaths(m_dir.Str());
    std::filesystem::create_directories(Outbound());
    std::filesystem::create_directories(Files());
    core::SetStatusReceiver(this);
}

void OutboundTree::TearDown()
{
    core::SetStatusReceiver(nullptr);
}

int OutboundTree::OnStatusCommand(const std::string& text)
{
    if (text.starts_with(kMailerLine))
        m_lines.push_back(text.substr(kMailerLine.size()));
    return 1;
}

void OutboundTree::Put(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testsupport::WriteFileText(path, text);
}

bool OutboundTree::Logged(const std::string& line) const
{
    return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
}

std::vector<std::string> OutboundTree::Paths(const mailer::SendList& list, bool with_marks)
{
    std::vector<std::string> paths;
    for (const auto& e : list.Entries())
        paths.push_back((with_marks && e.delete_after_send ? "+" : "") + e.path);
    return paths;
}

}  // namespace outboundfix
