#include "core/text/text_splitters.h"

#include <vector>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

constexpr std::size_t kMaxNameWord = 99;

}  // namespace

std::vector<std::string_view> WhiteSpaceWords(std::string_view text, std::size_t max_words)
{
    constexpr std::string_view kWhite = " \t\r\n\f\v";
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (words.size() < max_words) {
        pos = text.find_first_not_of(kWhite, pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(kWhite, pos);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

void SplitCommaList(std::string_view text, CConfigList& list)
{
    list.RemoveAll();
    std::string item;
    bool in_parens = false;
    for (char c : text) {
        if (c == '(')
            in_parens = true;
        else if (c == ')')
            in_parens = false;
        if (c == ',' && !in_parens) {
            list.AddTail(TrimBlanks(item));
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        list.AddTail(item);
}

void SplitPersonName(std::string_view text, std::string& first, std::string& last)
{
    first.clear();
    last.clear();
    const auto words = WhiteSpaceWords(text, 3);
    if (words.size() > 0)
        first.assign(words[0].substr(0, kMaxNameWord));
    if (words.size() > 1)
        last.assign(words[1].substr(0, kMaxNameWord));
    if (words.size() > 2)
        last.append(" ").append(words[2].substr(0, kMaxNameWord));
}

int IsWordOfLine(std::string_view word, std::string_view line)
{
    std::string field;
    GetField(line, 3, field);
    const std::string upper_word = platform::win::UpperAnsi(word);
    if (platform::win::UpperAnsi(field).find(upper_word) == std::string::npos)
        return 0;
    // The blank-separated words of the whole line.
    for (std::size_t pos = 0; pos < line.size();) {
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > pos && platform::win::EqualsNoCaseAnsi(line.substr(pos, end - pos), word))
            return 1;
        pos = end + 1;
    }
    return 0;
}

}  // namespace core
