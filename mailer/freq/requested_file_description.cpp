#include "mailer/freq/requested_file_description.h"

#include <algorithm>

#include "core/util/path_helpers.h"
#include "mailer/bbs/files_bbs.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr const char* kNoDescription = "*No description available!*\r";
constexpr std::size_t kIndent = 13;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One read of the line buffer: the text without its line end, and whether a line end closed it. A CR before the
// LF is dropped as a text-mode read drops it; a NUL would end the mail text early and becomes a blank.
struct ListLine
{
    std::string text;
    bool line_end = false;
};

ListLine NextLine(std::string_view& bytes)
{
    ListLine line;
    std::size_t length = bytes.find('\n');
    line.line_end = length != std::string_view::npos && length < kFilesBbsLineMax;
    length = line.line_end ? length : std::min(bytes.size(), kFilesBbsLineMax);
    line.text.assign(bytes.substr(0, length));
    bytes.remove_prefix(line.line_end ? length + 1 : length);
    if (line.line_end && !line.text.empty() && line.text.back() == '\r')
        line.text.pop_back();
    for (char& c : line.text) {
        if (c == '\0')
            c = ' ';
    }
    return line;
}

void AppendLine(std::string& out, std::string_view text, bool line_end)
{
    out.append(text);
    if (line_end)
        out.push_back('\n');
    out.push_back('\r');
}

std::string Padded(std::string_view text)
{
    std::string out(text);
    if (out.size() < kIndent)
        out.resize(kIndent, ' ');
    return out;
}

}  // namespace

bool DescribeFromFilesBbs(std::string_view files_bbs, std::string_view upper_name, std::string& out)
{
    while (!files_bbs.empty()) {
        ListLine line = NextLine(files_bbs);
        std::size_t word = 0;
        while (word < line.text.size() && line.text[word] != ' ')
            ++word;
        line.text.replace(0, word, pw::UpperAnsi(std::string_view(line.text).substr(0, word)));
        if (upper_name.empty() || !std::string_view(line.text).starts_with(upper_name))
            continue;
        AppendLine(out, line.text, line.line_end);
        while (!files_bbs.empty() && IsBlank(files_bbs.front())) {
            const ListLine more = NextLine(files_bbs);
            std::size_t start = 0;
            while (start < more.text.size() && (IsBlank(more.text[start]) || more.text[start] == '+'))
                ++start;
            out.append(kIndent, ' ');
            AppendLine(out, std::string_view(more.text).substr(start), more.line_end);
        }
        return true;
    }
    return false;
}

const std::optional<std::string>& FilesBbsCache::ListOf(const std::string& directory)
{
    const auto found = m_lists.find(directory);
    if (found != m_lists.end())
        return found->second;
    std::optional<std::string> list;
    std::string bytes;
    if (pw::ReadWholeFile(core::MakePath(directory, kFilesBbs), bytes, kFilesBbsReadMax) == pw::FileError::None)
        list = std::move(bytes);
    return m_lists.emplace(directory, std::move(list)).first->second;
}

bool DescribeRequestedFile(const std::string& path, std::string& out, FilesBbsCache& cache)
{
    out.clear();
    const std::optional<std::string>& list = cache.ListOf(core::GetDirPart(path));
    if (!list) {
        out = Padded(path) + kNoDescription;
        return false;
    }
    const std::string name = pw::UpperAnsi(core::GetFileNamePart(path));
    if (!DescribeFromFilesBbs(*list, name, out))
        out = Padded(name) + kNoDescription;
    return true;
}

}  // namespace mailer
