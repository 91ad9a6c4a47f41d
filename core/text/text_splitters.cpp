#include "core/text/text_splitters.h"

#include <vector>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/text/text_trim.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

constexpr std::size_t kMaxNameWord = 99;

std::vector<std::string_view> Words(std::string_view text, std::string_view blanks)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    for (;;) {
        pos = text.find_first_not_of(blanks, pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = text.find_first_of(blanks, pos);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

}  // namespace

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
    // Words as the C library's "%s" reads them: separated by any white space.
    const auto words = Words(text, " \t\r\n\f\v");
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
    for (std::string_view w : Words(line, " ")) {
        if (platform::win::EqualsNoCaseAnsi(w, word))
            return 1;
    }
    return 0;
}

}  // namespace core
