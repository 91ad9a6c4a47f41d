#include "mailer/costs/cost_analysis.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <unordered_map>

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kYearFirst = 1970;
constexpr int kYearLast = 2037;
constexpr std::int64_t kDay = 86400;

std::string Money(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%5.2f", value);
    return text;
}

std::string DayText(const pw::LocalTime& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", t.day, t.month, t.year % 100);
    return text;
}

std::string RowText(const std::vector<std::string>& cells)
{
    std::string text;
    for (const std::string& cell : cells)
        text.append(cell).append("\t");
    return text;
}

}  // namespace

std::optional<std::int64_t> ParseCostDate(std::string_view text)
{
    const std::string copy(text);
    int day = 0, month = 0, year = 0;
    if (std::sscanf(copy.c_str(), "%d.%d.%d", &day, &month, &year) != 3)
        return std::nullopt;
    if (day < 0 || day > 31 || month < 0 || month > 12 || year < kYearFirst || year > kYearLast)
        return std::nullopt;
    pw::LocalTime local;
    local.year = year;
    local.month = month;
    local.day = day;
    const std::time_t seconds = pw::LocalTimeToSeconds(local);
    if (seconds < 0)
        return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

std::optional<CostPeriod> MakeCostPeriod(std::string_view begin, std::string_view end)
{
    CostPeriod period;
    if (!begin.empty() && !(period.begin = ParseCostDate(begin)))
        return std::nullopt;
    if (!end.empty() && !(period.end = ParseCostDate(end)))
        return std::nullopt;
    if (period.begin && period.end) {
        if (*period.begin > *period.end)
            return std::nullopt;
        if (*period.begin == *period.end)
            *period.end += kDay;
    }
    return period;
}

CostAnalysis AnalyseCosts(const std::vector<core::CallCostRecord>& records, const CostPeriod& period,
                          bool suppress_empty)
{
    CostAnalysis result;
    std::vector<std::string> systems;
    std::unordered_map<std::string, std::size_t> index;
    for (const core::CallCostRecord& r : records) {
        if (!period.Holds(r.time) || systems.size() >= kCostSystemsMax)
            continue;
        const std::string system = r.SystemText();
        if (index.emplace(system, systems.size()).second)
            systems.push_back(system);
    }

    result.columns.push_back(core::LangText3("Datum", "Date", "Дата"));
    result.columns.insert(result.columns.end(), systems.begin(), systems.end());
    result.table_text.push_back(RowText(result.columns));

    const std::size_t n = systems.size();
    std::vector<double> day_sums(n, 0), period_sums(n, 0);
    double total = 0;
    std::optional<pw::LocalTime> day;
    const auto finish_day = [&] {
        std::vector<std::string> row{DayText(*day)};
        for (double& sum : day_sums) {
            row.push_back(sum == 0 && suppress_empty ? std::string() : Money(sum));
            sum = 0;
        }
        result.table_text.push_back(RowText(row));
        result.rows.push_back(std::move(row));
    };
    for (const core::CallCostRecord& r : records) {
        if (!period.Holds(r.time))
            continue;
        const auto at = index.find(r.SystemText());
        if (at == index.end())
            continue;
        const pw::LocalTime local = pw::ToLocalTime(static_cast<std::time_t>(r.time));
        if (day && (day->day != local.day || day->month != local.month || day->year != local.year))
            finish_day();
        day = local;
        day_sums[at->second] += r.cost;
        period_sums[at->second] += r.cost;
        total += r.cost;
    }
    if (day)
        finish_day();

    std::vector<std::string> separator{"  "}, sums{core::LangText3("Summe:", "Sum:", "Сумма:")}, blank{"  "},
        totals{core::LangText2("Total:", "Всего:"), Money(total)};
    for (std::size_t i = 0; i < n; ++i) {
        separator.push_back("=====");
        sums.push_back(Money(period_sums[i]));
        blank.push_back("   ");
    }
    result.table_text.push_back("");
    result.table_text.push_back(RowText(separator));
    result.table_text.push_back(RowText(sums));
    result.table_text.push_back("");
    result.table_text.push_back(RowText(blank));
    result.table_text.push_back(RowText(totals));
    for (auto* row : {&separator, &sums, &blank, &totals})
        result.rows.push_back(std::move(*row));
    return result;
}

bool ReadCostLog(std::vector<core::CallCostRecord>& out)
{
    out.clear();
    std::string bytes;
    if (pw::ReadWholeFile(core::MakePath(core::BasePath(), core::kCostLogName), bytes) != pw::FileError::None)
        return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (std::size_t at = 0; at + core::kCallCostRecordSize <= bytes.size(); at += core::kCallCostRecordSize) {
        core::CallCostRecord record;
        if (core::CallCostRecord::Decode(std::span(data + at, core::kCallCostRecordSize), record))
            out.push_back(record);
    }
    return true;
}

std::string CostExportText(const std::vector<std::string>& table_text)
{
    constexpr std::size_t kWidth = 15;
    std::string text;
    for (const std::string& row : table_text) {
        // Every cell is followed by a TAB; a text behind the last one is a cell too.
        for (std::size_t start = 0; start < row.size();) {
            const std::size_t tab = std::min(row.find('\t', start), row.size());
            const std::string oem = pw::AnsiToOem(core::Trimmed(std::string_view(row).substr(start, tab - start)));
            text += oem;
            text.append(kWidth - std::min(kWidth, oem.size()), ' ');
            start = tab + 1;
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace mailer
