#pragma once
// The analysis of the cost log "costs.blg": the records of a period summed per day and per called system, as
// the rows of the analysis table and as the table text that "Write to file" exports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/costs/cost_log.h"

namespace mailer {

// Line 0 the default begin, line 1 the default end of the analysis, as typed.
inline constexpr const char* kCostDateDefaultsFile = "datedef.cfg";
inline constexpr std::size_t kCostSystemsMax = 1000;

// "d.m.yyyy" as the local midnight of that day, seconds since 1970: day 0 to 31 and month 0 to 12 carried over
// as a calendar does (day 0 is the last day of the month before), year 1970 to 2037; nullopt otherwise and for
// a moment before 1970.
std::optional<std::int64_t> ParseCostDate(std::string_view text);

// The records counted: from the begin's midnight to the end's, both included; an open end has no bound.
struct CostPeriod
{
    std::optional<std::int64_t> begin;
    std::optional<std::int64_t> end;
    bool Holds(std::int64_t time) const { return (!begin || time >= *begin) && (!end || time <= *end); }
};
// The period of the two texts: empty means no bound, one day when both are the same day. nullopt for a date
// that does not read or a begin after the end.
std::optional<CostPeriod> MakeCostPeriod(std::string_view begin, std::string_view end);

struct CostAnalysis
{
    std::vector<std::string> columns;            // the date, then one per system
    std::vector<std::vector<std::string>> rows;  // the table's rows, cell by cell
    std::vector<std::string> table_text;         // header, rows and two empty rows; each cell followed by TAB
};
// Day rows in file order (a new row whenever the local date changes), then the separator, sum, blank and total
// rows. With suppress_empty a day sum of 0 is an empty cell.
CostAnalysis AnalyseCosts(const std::vector<core::CallCostRecord>& records, const CostPeriod& period,
                          bool suppress_empty);

// The records of "costs.blg" in BasePath; false when it cannot be opened. A cut last record is left out.
bool ReadCostLog(std::vector<core::CallCostRecord>& out);

// The export: each row a line ended by CR LF, each cell trimmed, in the OEM code page, left-aligned in 15
// characters.
std::string CostExportText(const std::vector<std::string>& table_text);

}  // namespace mailer
