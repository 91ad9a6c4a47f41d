#include "reader/editor/editor_rules.h"

#include <algorithm>
#include <cctype>

#include "core/config/tab_fields.h"
#include "core/text/mail_quoting.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace reader {
namespace {

namespace pw = platform::win;

constexpr std::size_t kMaxEmail = 99;
constexpr std::size_t kMaxOptionText = 1000;
constexpr std::size_t kMaxQuoteLine = 99;
constexpr std::size_t kMaxRepeatedPrefix = 10;
constexpr std::string_view kWordSeparators = " .,;:!?~<>[](){}'\"\r\n";
constexpr std::string_view kEndForward = "\r\n\r\n======================<End Forward>============================\r\n";

struct Hint
{
    const char* word;
    const char* text;
};
constexpr Hint kTypingHints[] = {
    {"OS/2", "Equal Win*2"},
    {"Hornet", "Hornet against Morvane? Curious..."},
    {"Beer", "FIDO without beer = Internet"},
    {"Windows XP", "Rulez forever!"},
    {"Delphi", "Language for weaklings!"},
    {"Duke", "Nukem? Must Die!"},
    {"Doom", "Got you !"},
    {"NFS", "Good game, bad filesystem!"},
    {"Quake", "Frogs do it in the night"},
    {"C&C", "Yes Sir!"},
    {"Morvane", "It's only a legend..."},
    {"USR", "It's a modem, NOT A TRAIN !"},
    {"Piter", "It's a Real Capital!"},
    {"Star Trek", "Scotch me up beamy !"},
};

void ReplaceEvery(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool EmailChar(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
}

// The quoted text of an option keyword: its text up to the closing quote, when that comes within the limit.
bool OptionText(std::string_view comment, std::string_view keyword, std::string& out)
{
    const std::size_t at = comment.find(keyword);
    if (at == std::string_view::npos)
        return false;
    std::size_t start = at + keyword.size();
    if (start >= comment.size() || comment[start] != '"')
        return false;
    ++start;
    const std::size_t end = comment.find('"', start);
    if (end == std::string_view::npos || end - start >= kMaxOptionText)
        return false;
    out = std::string(comment.substr(start, end - start));
    return true;
}

bool Option(std::string_view comment, std::string_view long_key, std::string_view short_key, std::string& out)
{
    return OptionText(comment, long_key, out) || OptionText(comment, short_key, out);
}

}  // namespace

std::string ReplySubject(std::string_view subject, bool dont_gen_res)
{
    const std::string head = pw::LowerCase(subject.substr(0, 3), pw::CurrentCodePages().ansi);
    if (dont_gen_res || head == "re:" || head == "re^")
        return std::string(subject);
    return "RE: " + std::string(subject);
}

std::string ApplyKludgeRule(std::string_view text, bool hide_tags)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\x01') {
            out += text[i++];
        } else if (!hide_tags) {
            out += '@';
            ++i;
        } else {
            const std::size_t end = text.find("\r\n", i);
            i = end == std::string_view::npos ? text.size() : end + 2;
        }
    }
    return out;
}

std::string StoredTextForEditor(std::string_view oem_text)
{
    std::string text;
    text.reserve(oem_text.size() + oem_text.size() / 16);
    for (const char c : oem_text) {
        if (c == '\n')
            continue;
        text += c;
        if (c == '\r')
            text += '\n';
    }
    return pw::OemToAnsi(text);
}

std::string AnswerText(const AnswerSource& source)
{
    std::string text = source.text;
    core::TrimTrailingWhite(text);
    text = ApplyKludgeRule(text, source.hide_tags);
    if (source.forward) {
        core::PatchForwardedMediaMarkers(text);
        text = source.forward_header + text + std::string(kEndForward);
    } else {
        std::string quoted;
        (void)core::QuoteText(text, quoted, source.sender_oem);
        text = std::move(quoted);
    }
    ReplaceEvery(text, "\n--- ", "\n+++ ");
    ReplaceEvery(text, "\n---\r", "\n+++\r");
    ReplaceEvery(text, "\n * Origin", "\n + Origin");
    ReplaceEvery(text, "\nSEEN-BY: ", "\nSEEN+BY: ");
    if (!text.ends_with("\r\n"))
        text += "\r\n";
    return text;
}

std::vector<std::string> FindEmailAddresses(std::string_view text)
{
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!(std::isalnum(c) || c == '-' || c == '_')) {
            ++i;
            continue;
        }
        // a candidate: letters, digits, '-', '_', '.', and one '@'
        const std::size_t start = i;
        int ats = 0;
        std::size_t at_pos = 0;
        while (i < text.size() && (EmailChar(static_cast<unsigned char>(text[i])) || text[i] == '@')) {
            if (text[i] == '@') {
                ++ats;
                at_pos = i;
            }
            ++i;
        }
        const std::string_view word = text.substr(start, i - start);
        if (ats == 1 && at_pos > start && word.substr(at_pos - start + 1).find('.') != std::string_view::npos &&
            word.size() <= kMaxEmail)
            found.emplace_back(word);
    }
    return found;
}

int LongestPrefixEntry(const std::vector<std::string>& entries, std::string_view address)
{
    int best = entries.empty() ? -1 : 0;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t n = 0;
        while (n < entries[i].size() && n < address.size() && entries[i][n] == address[n])
            ++n;
        if (n > best_length) {
            best_length = n;
            best = static_cast<int>(i);
        }
    }
    return best;
}

AliasEntry ParseAlias(std::string_view item)
{
    AliasEntry alias;
    const std::size_t open = item.find('(');
    alias.name = core::Trimmed(item.substr(0, open));
    if (open == std::string_view::npos)
        return alias;
    std::string_view areas = item.substr(open + 1);
    areas = areas.substr(0, areas.find(')'));
    core::CConfigList tags;
    tags.SplitByChar(areas, ',', true);
    for (const std::string& tag : tags)
        if (!tag.empty())
            alias.areas.push_back(tag);
    return alias;
}

int PickSenderName(const std::vector<AliasEntry>& aliases, std::string_view changed_sender, std::string_view area_tag)
{
    int chosen = 0;
    for (std::size_t i = 0; i < aliases.size(); ++i) {
        bool match = !changed_sender.empty() && aliases[i].name == changed_sender;
        for (const std::string& tag : aliases[i].areas)
            match = match || pw::EqualsNoCaseAnsi(tag, area_tag);
        if (match)
            chosen = static_cast<int>(i) + 1;
    }
    return chosen;
}

EntryOptions ParseEntryOptions(std::string_view comment)
{
    EntryOptions o;
    o.has_subject = Option(comment, "[SUBJECT]=", "[S]=", o.subject);
    o.has_text = Option(comment, "[TEXT]=", "[T]=", o.text);
    o.has_header = Option(comment, "[HEADER]=", "[H]=", o.header);
    o.has_footer = Option(comment, "[FOOTER]=", "[F]=", o.footer);
    return o;
}

int FindAddressBookEntry(const core::CConfigList& book, std::string_view text)
{
    if (text.empty())
        return -1;
    for (int i = 0; i < book.GetCount(); ++i) {
        const std::string line = book.GetAt(i);
        std::string name, nickname;
        (void)core::GetField(line, 0, name);
        (void)core::GetField(line, 3, nickname);
        if (pw::EqualsNoCaseAnsi(name, text) || (!nickname.empty() && pw::EqualsNoCaseAnsi(nickname, text)))
            return i;
    }
    return -1;
}

int QuotePrefixToRepeat(std::string_view line, std::size_t caret)
{
    line = line.substr(0, kMaxQuoteLine);
    if (caret >= line.size())
        return -1;
    const std::size_t rest = line.find_first_not_of(' ', caret);
    if (rest == std::string_view::npos || line[rest] == '\r' || line[rest] == '\n')
        return -1;
    const std::size_t first = line.find('>');
    if (first == std::string_view::npos || first >= caret)
        return -1;
    std::size_t k = first;
    while (k < line.size() && line[k] == '>')
        ++k;
    if (k >= kMaxRepeatedPrefix || k >= line.size())
        return -1;
    const char after = line[k];
    if (after != ' ' && after != '\t' && after != '\r' && after != '\n')
        return -1;
    return static_cast<int>(k);
}

std::size_t MarkWord(std::string& text, std::size_t sel_start, std::size_t sel_end, char c)
{
    sel_start = std::min(sel_start, text.size());
    sel_end = std::clamp(sel_end, sel_start, text.size());
    std::size_t start = sel_start;
    while (start > 0 && kWordSeparators.find(text[start - 1]) == std::string_view::npos)
        --start;
    std::size_t end = sel_end;
    while (end < text.size() && kWordSeparators.find(text[end]) == std::string_view::npos)
        ++end;
    text.insert(end, 1, c);
    text.insert(start, 1, c);
    return end + 2;
}

void LineAround(std::string_view text, std::size_t caret, std::size_t& start, std::size_t& end)
{
    caret = std::min(caret, text.size());
    const std::size_t lf = caret == 0 ? std::string_view::npos : text.rfind('\n', caret - 1);
    start = lf == std::string_view::npos ? 0 : lf + 1;
    const std::size_t next = text.find('\n', caret);
    end = next == std::string_view::npos ? text.size() : next + 1;
}

void TypedTail::Push(char c)
{
    m_text += c;
    if (m_text.size() > kLength)
        m_text.erase(0, m_text.size() - kLength);
}

void TypedTail::DropEnd(std::size_t n)
{
    m_text.resize(m_text.size() - std::min(n, m_text.size()));
}

bool MatchReplacement(const core::CConfigList& list, std::string_view tail, Replacement& out)
{
    for (const std::string& item : list) {
        std::string short_form, long_form;
        (void)core::GetField(item, 0, short_form);
        (void)core::GetField(item, 1, long_form);
        if (short_form.empty() || !tail.ends_with(short_form))
            continue;
        out.short_length = short_form.size();
        out.long_form = core::UnescapeCrLf(long_form);
        return true;
    }
    return false;
}

const char* MatchTypingHint(std::string_view tail)
{
    for (const Hint& hint : kTypingHints)
        if (tail.ends_with(hint.word))
            return hint.text;
    return nullptr;
}

}  // namespace reader
