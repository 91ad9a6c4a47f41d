#include "basetool/check_protocol.h"

#include <cstdio>

#include "basetool/tool_text.h"
#include "basetool/tool_time.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"

namespace basetool {

CheckProtocol::CheckProtocol()
    : m_clock([] {
          const platform::win::LocalTime t = platform::win::GetLocalTime();
          char text[16];
          std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
          return std::string(text);
      })
{
}

void CheckProtocol::LogLine(const std::string& text)
{
    Add(m_clock() + "  " + text);
}

void CheckProtocol::LogError(const std::string& text)
{
    Add(ToolText("Ошибка!!! ") + text);
}

void CheckProtocol::Add(std::string line)
{
    m_lines.push_back(std::move(line));
    if (m_on_line)
        m_on_line(m_lines.back());
}

bool CheckProtocol::SaveTo(const std::string& path) const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line + "\r\n";
    return platform::win::WriteFileAtomically(path, text, false) == platform::win::FileError::None;
}

std::string CheckProtocol::ProposedName(double today)
{
    return ToolText("Протокол автоправки базы от ") + ShortDateText(today);
}

}  // namespace basetool
