#include "mailer/bbs/files_bbs.h"

#include <cstdio>

#include "core/lang/fido_date.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

FilesBbsLine ClassifyFilesBbsLine(std::string_view line)
{
    if (line.empty())
        return FilesBbsLine::Empty;
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i < line.size() && line[i] == '+')
        return FilesBbsLine::Continuation;
    return i == 0 ? FilesBbsLine::Entry : FilesBbsLine::Comment;
}

void SplitFilesBbsEntry(std::string_view line, std::string& name, std::string& description)
{
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    name.assign(line.substr(0, end));
    while (end < line.size() && IsBlank(line[end]))
        ++end;
    description.assign(line.substr(end));
}

std::string FilesBbsContinuation(std::string_view line)
{
    const std::size_t plus = line.find('+');
    return plus == std::string_view::npos ? std::string(line) : std::string(line.substr(plus + 1));
}

std::string FormatFilesBbsEntry(std::string_view name, const std::vector<std::string>& description)
{
    const std::string upper = platform::win::UpperCase(name, platform::win::CurrentCodePages().oem);
    char head[32];
    std::snprintf(head, sizeof head, "%-12s ", upper.c_str());
    std::string text = upper.size() > 12 ? upper + " " : std::string(head);
    text += description.empty() ? std::string() : description[0];
    text += "\r\n";
    for (std::size_t i = 1; i < description.size(); ++i)
        text += " +" + description[i] + "\r\n";
    return text;
}

std::string FormatAutoAddedEntry(std::string_view name)
{
    std::string text(name);
    if (text.size() < 13)
        text.resize(13, ' ');
    return text + " Autoadded file\r\n";
}

bool IsFileListName(std::string_view name)
{
    const std::string upper = platform::win::UpperAnsi(name);
    return upper == kFilesBbs || upper == kFilesBak;
}

bool IsPlainRequestName(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::string BbsSizeText(std::uint64_t size)
{
    char text[40];
    if (size >= 999ull * 1024)
        std::snprintf(text, sizeof text, "%4.1f^[F3M", static_cast<double>(size) / 1048576.0);
    else if (size >= 999)
        std::snprintf(text, sizeof text, "%4d^[F3k", static_cast<int>(size / 1024 > 0 ? size / 1024 : 1));
    else
        std::snprintf(text, sizeof text, "%4.0f^[F3b", static_cast<double>(size));
    char padded[48];
    std::snprintf(padded, sizeof padded, "%-8s", text);
    return padded;
}

std::string BbsFileDateText(std::time_t time)
{
    const platform::win::LocalTime t = platform::win::ToLocalTime(time);
    std::string month(core::EnglishMonthName(t.month - 1).substr(0, 3));
    if (!month.empty() && month[0] >= 'a' && month[0] <= 'z')
        month[0] = static_cast<char>(month[0] - 'a' + 'A');
    char text[32];
    std::snprintf(text, sizeof text, "%d.%s %02d", t.day, month.c_str(), t.year % 100);
    return text;
}

std::vector<std::string> WrapBbsDescription(std::string_view text)
{
    constexpr std::size_t kWidth = 49;
    std::vector<std::string> pieces;
    while (text.size() >= kWidth + 1) {
        const std::size_t blank = text.substr(0, kWidth).rfind(' ');
        if (blank == std::string_view::npos) {
            pieces.emplace_back(text.substr(0, kWidth));
            text.remove_prefix(kWidth);
        } else {
            pieces.emplace_back(text.substr(0, blank));
            text.remove_prefix(blank + 1);
        }
    }
    pieces.emplace_back(text);
    return pieces;
}

int BbsMarkSlot(char c)
{
    const std::size_t at = kBbsMarkCharacters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace mailer
