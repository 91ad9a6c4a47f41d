#include "reader/commands/url_scan.h"

#include <algorithm>

#include "core/config/config_list.h"
#include "core/mail/reader_state.h"
#include "core/mail/url_list.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "mailer/setup/mailer_dialogs.h"
#include "reader/commands/main_window_port.h"

namespace reader {

namespace {

constexpr std::string_view kPatterns[] = {"http:", "ftp:", "www.", "ftp."};
constexpr std::size_t kShortest = 4;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// A word ends at white space, control bytes and the characters a shell or a markup would read.
bool EndsWord(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '|' || c == '\\';
}

bool Preceded(std::string_view lower, std::size_t at, std::string_view scheme)
{
    return at >= scheme.size() && lower.substr(at - scheme.size(), scheme.size()) == scheme;
}

}  // namespace

std::vector<std::string> ScanUrls(std::string_view text)
{
    text = text.substr(0, std::min(text.size(), kUrlScanLimit));
    // Matching works on a lower-case copy (letters A to Z only: the patterns are plain ASCII), so every
    // position is that of the text, whose characters are stored.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    std::vector<std::string> found;
    for (const std::string_view pattern : kPatterns) {
        std::size_t from = 0;
        for (std::size_t at = lower.find(pattern, from); at != std::string::npos; at = lower.find(pattern, from)) {
            if (Preceded(lower, at, "ftp://") || Preceded(lower, at, "http://")) {
                from = at + pattern.size();
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && !EndsWord(text[end]))
                ++end;
            std::string_view word = text.substr(at, end - at);
            word = word.substr(0, word.find(','));
            word = word.substr(0, word.find(';'));
            const bool listed = std::any_of(found.begin(), found.end(),
                                            [&](const std::string& line) { return EqualNoCase(line, word); });
            if (word.size() > kShortest && !listed)
                found.emplace_back(word);
            from = at + word.size();
        }
    }
    return found;
}

void StartBrowser(MainWindowPort& window)
{
    std::string text;
    const std::vector<int> selected = window.SelectedTextLines();
    if (!selected.empty()) {
        for (const int row : selected) {
            if (!text.empty())
                text += "\r\n";
            text += window.TextLines().GetAt(row);
        }
    } else {
        const core::CurrentAreaState& current = core::CurrentArea();
        if (!current.mail_shown || core::DbGetMailText(current.area_index, current.header, text) != core::AREADB_OK)
            return;
    }
    core::CConfigList& list = core::UrlList();
    list.RemoveAll();
    for (const std::string& url : ScanUrls(text))
        list.AddTail(url);
    (void)mailer::MailerDialogs().Run(mailer::kExternalBrowser);
    window.FocusMainWindow();
}

}  // namespace reader
