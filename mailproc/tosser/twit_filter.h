#pragma once
// The trashcan (twit) filter of the tosser: rules of "twitfilt.cfg" (TAB fields: 0 the text, 2 flags 1 sender
// 2 recipient 4 subject, 3 the area mask), matched in lower case by the rules of code page 866.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class CConfigList;
}

namespace mailproc {

struct TwitRule
{
    std::string text;  // OEM, lower case; a rule without text is never used
    int flags = 0;
    std::string mask;  // upper case, trimmed
};

enum class TwitField { From, To, Subject };

struct TwitHit
{
    TwitField field;
    std::string value;  // the field that held the text
};

std::vector<TwitRule> LoadTwitRules(const core::CConfigList& list);
// Whether an area mask fits a tag: empty or '*...' every area, "TEXT*" tags that begin with TEXT, else the tag.
bool TwitMaskFits(std::string_view mask, std::string_view area_tag);
// The first rule that fits the area and whose text is in a field its flags name (sender, recipient, subject).
std::optional<TwitHit> MatchTwit(const std::vector<TwitRule>& rules, std::string_view area_tag, std::string_view from,
                                 std::string_view to, std::string_view subject);
// "(Twit FROM)", "(Twit TO)", "(Twit SUBJECT)".
const char* TwitFieldLabel(TwitField field);

}  // namespace mailproc
