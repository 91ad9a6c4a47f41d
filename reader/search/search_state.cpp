#include "reader/search/search_state.h"

#include "core/settings/profile_settings.h"
#include "reader/lists/mail_text_list_box.h"

namespace reader {

namespace {

using core::ProfileSection;

constexpr int kHighlightMails = 2;
std::atomic<bool> g_search_again{false};

}  // namespace

SearchSettings ReadSearchSettings(bool user_convert_default)
{
    const auto get = [](const char* key, int def) { return core::ProfileGetInt(ProfileSection::Search, key, def); };
    SearchSettings s;
    s.pattern = core::ProfileGetString(ProfileSection::Search, "SearchPattern", "");
    s.show_results = get("ShowResults", 1) != 0;
    s.ignore_case = get("IgnoreCase", 1) != 0;
    s.in_header = get("InHeader", 1) != 0;
    s.in_text = get("InText", 1) != 0;
    s.user_convert = get("UserConvert", user_convert_default ? 1 : 0) != 0;
    s.direction = get("Direction", kSearchEverywhere);
    if (s.direction < kSearchUpward || s.direction > kSearchEverywhere)
        s.direction = kSearchEverywhere;
    s.multiselect = get("Multiselect", 0) != 0;
    return s;
}

void StoreSearchSettings(const SearchSettings& s)
{
    const auto put = [](const char* key, int v) { core::ProfileWriteInt(ProfileSection::Search, key, v, false); };
    core::ProfileWriteString(ProfileSection::Search, "SearchPattern", s.pattern, false);
    put("ShowResults", s.show_results ? 1 : 0);
    put("IgnoreCase", s.ignore_case ? 1 : 0);
    put("InHeader", s.in_header ? 1 : 0);
    put("InText", s.in_text ? 1 : 0);
    put("UserConvert", s.user_convert ? 1 : 0);
    put("Direction", s.direction);
    put("Multiselect", s.multiselect ? 1 : 0);
}

SharedSearchState& SearchState()
{
    static SharedSearchState state;
    return state;
}

void SetLastPattern(const std::string& pattern)
{
    SearchState().last_pattern = pattern.substr(0, kMaxLastPattern);
}

void StartHighlight(const SearchSettings& settings)
{
    SearchHighlight& h = TextSearchHighlight();
    h.on = settings.show_results;
    h.text = SearchState().last_pattern;
    h.case_sensitive = !settings.ignore_case;
    h.countdown = kHighlightMails;
}

void RequestSearchAgain()
{
    g_search_again = true;
}

bool TakeSearchAgain()
{
    return g_search_again.exchange(false);
}

}  // namespace reader
