#include "core/dialogs/language_table.h"

#include <mutex>

#include "core/catalog/show_message.h"
#include "platform/win/file_system.h"

namespace core {

namespace {

std::mutex g_lock;
std::vector<std::string>& Table()
{
    static std::vector<std::string> table;
    return table;
}

constexpr std::size_t kMaxLanguageFile = 8u << 20;

// Lines as a fixed buffer of 398 characters reads them: each with its line end ("\n") while it fits.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        const std::size_t take = std::min(end - pos, kLanguageLineLength);
        lines.push_back(text.substr(pos, take));
        pos += take;
    }
    return lines;
}

}  // namespace

LanguageSection ParseLanguageSection(std::string_view file, int language)
{
    LanguageSection section;
    if (language != 1 && language != 2)
        return section;
    std::string text(file);
    // Shipped files may have CR LF line ends: the program reads them as LF.
    std::string unix_text;
    unix_text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        unix_text += text[i];
    }
    const std::string_view header = language == 1 ? "@SECTION GERMANY" : "@SECTION RUSSIAN";
    bool in_section = false;
    int number = 0;
    for (std::string_view line : Lines(unix_text)) {
        ++number;
        if (!in_section) {
            if (line.empty() || line[0] == ' ' || line[0] == '/')
                continue;
            in_section = line.substr(0, header.size()) == header;
            continue;
        }
        if (line[0] == '@')
            break;
        if (line[0] == ' ' || line[0] == '/' || line[0] == '\n')
            continue;
        if (line[0] == '$') {
            section.entries.emplace_back(line.substr(1));
            continue;
        }
        const std::string_view rest = line.substr(1);
        const std::size_t quote = rest.find('"');
        if (quote == std::string_view::npos) {
            // Kept without its line end, so that the entries after it stay in their places.
            section.unclosed_lines.push_back(number);
            std::string_view entry = rest;
            if (!entry.empty() && entry.back() == '\n')
                entry.remove_suffix(1);
            section.entries.emplace_back(entry);
            continue;
        }
        section.entries.emplace_back(rest.substr(0, quote));
    }
    return section;
}

void LoadLanguageTable(int language)
{
    if (language != 1 && language != 2)
        return;
    std::string bytes;
    if (platform::win::ReadWholeFile(kLanguageFileName, bytes, kMaxLanguageFile) != platform::win::FileError::None) {
        (void)ShowMessage("E_CANLOLANF");
        return;
    }
    LanguageSection section = ParseLanguageSection(bytes, language);
    for (int line : section.unclosed_lines)
        (void)ShowMessage("E_FINLDEF", line);
    SetLanguageTable(std::move(section.entries));
}

std::vector<std::string> LanguageTable()
{
    std::lock_guard lock(g_lock);
    return Table();
}

void SetLanguageTable(std::vector<std::string> entries)
{
    std::lock_guard lock(g_lock);
    Table() = std::move(entries);
}

}  // namespace core
