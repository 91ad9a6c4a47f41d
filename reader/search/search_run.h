#pragma once
// The extended search's walk over the message base, run on its own thread: every mail of the chosen areas is
// tested against the conditions; each hit is counted, marked as asked (by the checked rewrite, so a purge or
// sort meanwhile never gets a mark on another mail), listed by the result format and copied into the copy-to
// area. What it shows goes through SearchReport; it writes nothing there once the stop flag is set.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/search/result_format.h"
#include "reader/search/search_condition.h"

namespace reader {

inline constexpr int kMaxSearchConditions = 99;  // a query of 100 rows is refused
inline constexpr int kDefaultMaxResults = 500;
inline constexpr std::size_t kSearchTextBuffer = 131072;  // the mail text read for the conditions

// Profile section ExtSearch.
struct SearchOptions
{
    int max_results = kDefaultMaxResults;
    bool and_query = false;     // `AndFlag`: every condition must hold
    bool mark_found = false;    // `MarkFound`: user-mark each hit
    bool mark_read = false;     // `MarkRead`: mark each hit read
    bool proc_deleted = false;  // `ProcDeleted`: mails flagged deleted are searched too
};
SearchOptions ReadSearchOptions();
void StoreSearchOptions(const SearchOptions& options);

// An area to search: the tag and the area number as the area list's row holds them.
struct SearchArea
{
    std::string tag;
    int index = -1;
};

struct SearchJob
{
    std::vector<SearchCondition> conditions;
    SearchClock clock;
    std::vector<SearchArea> areas;
    std::string copy_to;  // trimmed; copies are made when it is longer than one character
    SearchOptions options;
};

// Where the walk shows its state. Any thread may be the caller's.
class SearchReport
{
public:
    virtual ~SearchReport() = default;
    virtual void Running(bool on) = 0;                 // start disabled and stop enabled while on
    virtual void Status(const std::string& text) = 0;  // "Searching ...", "Completed", "Limit reached", "Idle"
    virtual void Found(int count) = 0;                 // "Found %d"
    virtual void Progress(int percent) = 0;            // 0 to 100, only in steps of at least 5
    // A result row (ANSI) and what opens it: the hit's tag (ANSI), header number and stamp.
    virtual void Result(const std::string& row, const ResultKey& key) = 0;
    virtual void Finished() = 0;  // the end, however reached (the sound plays then)
};

// The status texts in the UI language.
std::string SearchStatusText(const char* english);
std::string FoundText(int count);

// The percentage rule of the progress bar: the bar shows a new value when it is 0 or 100, or at least 5 above
// the last one shown.
class SearchProgress
{
public:
    explicit SearchProgress(std::int64_t total) : m_total(total == 0 ? 100000 : total) {}
    // The percentage to show after passed mails, or -1 when the bar stays.
    int Step(std::int64_t passed);

private:
    std::int64_t m_total;
    int m_shown = -100;
};

// The "CarbonCopy from area <tag>" line in front of a copied mail (OEM, ended by CR) in the UI language.
std::string CarbonCopyPrefix(const std::string& area_tag);

// The walk; the hits it found. stop is tested before each area and each mail.
int RunSearch(const SearchJob& job, SearchReport& report, const std::atomic<bool>& stop);

}  // namespace reader
