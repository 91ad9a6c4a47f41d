#include "mailer/bbs/bbs_language.h"

#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

bool Same(std::string_view a, std::string_view b)
{
    return pw::EqualsNoCase(a, b, pw::CurrentCodePages().oem);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The lines of the file as the reader gets them: line ends cut, long lines in pieces, TABs as blanks,
// leading blanks skipped.
template <class Visit> void ForEachLine(std::string_view file, Visit&& visit)
{
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view whole = file.substr(at, end - at);
        if (!whole.empty() && whole.back() == '\r')
            whole.remove_suffix(1);
        do {
            std::string line(whole.substr(0, kBbsLangLineMax));
            whole.remove_prefix(std::min(whole.size(), kBbsLangLineMax));
            for (char& c : line) {
                if (c == '\t')
                    c = ' ';
            }
            const std::size_t first = line.find_first_not_of(' ');
            if (!visit(first == std::string::npos ? std::string_view() : std::string_view(line).substr(first)))
                return;
        } while (!whole.empty());
        at = next;
    }
}

bool ReadLanguageFile(std::string& bytes)
{
    const std::string path = BbsLanguageFilePath();
    return pw::IsFile(path) && pw::ReadWholeFile(path, bytes, kBbsLangFileMax) == pw::FileError::None;
}

}  // namespace

std::string BbsLanguageFilePath()
{
    return core::MakePath(core::BasePath(), kBbsLanguageFile);
}

bool FindLangText(std::string_view file, std::string_view section, std::string_view key, std::string& out)
{
    const std::string header = "[" + std::string(section) + "]";
    bool in_section = false;
    bool found = false;
    ForEachLine(file, [&](std::string_view line) {
        if (!in_section) {
            in_section = Same(line, header);
            return true;
        }
        std::size_t word_end = 0;
        while (word_end < line.size() && line[word_end] != ' ')
            ++word_end;
        if (word_end == 0 || !Same(line.substr(0, word_end), key))
            return true;
        std::size_t text = word_end;
        while (text < line.size() && IsBlank(line[text]))
            ++text;
        if (text >= line.size())
            return true;  // a key without a text counts as missing
        out.assign(line.substr(text));
        found = true;
        return false;
    });
    return found;
}

std::vector<std::string> ListLangSections(std::string_view file)
{
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < file.size()) {
        std::size_t end = file.find('\n', at);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view line = file.substr(at, std::min(end - at, kBbsLangLineMax));
        if (!line.empty() && line[0] == '[') {
            const std::size_t first = line.find_first_not_of('[');
            line.remove_prefix(first == std::string_view::npos ? line.size() : first);
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos)
                names.emplace_back(line.substr(0, close));
        }
        at = end + 1;
    }
    return names;
}

int BbsLangText(std::string_view section, std::string_view key, std::string& out)
{
    out = kBbsUnknownText;
    std::string bytes;
    if (!ReadLanguageFile(bytes))
        return 0;
    (void)FindLangText(bytes, section, key, out);
    return 1;
}

std::string BbsLangText(std::string_view section, std::string_view key)
{
    std::string text;
    (void)BbsLangText(section, key, text);
    return text;
}

int BbsListLanguages(std::vector<std::string>& out)
{
    out.clear();
    std::string bytes;
    if (!ReadLanguageFile(bytes))
        return 0;
    out = ListLangSections(bytes);
    return 1;
}

std::string BbsDirectory(std::string_view section, std::string_view key)
{
    std::string text = BbsLangText(section, key);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    const bool absolute = !text.empty() && (text[0] == '/' || text[0] == '\\');
    return core::MakePath(absolute ? text : core::MakePath(core::BasePath(), text));
}

}  // namespace mailer
