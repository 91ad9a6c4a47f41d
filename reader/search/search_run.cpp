#include "reader/search/search_run.h"

#include <cstring>
#include <string_view>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/settings/profile_settings.h"
#include "platform/win/code_page.h"
#include "reader/search/result_format.h"

namespace reader {

namespace {

using core::ProfileSection;

struct StatusTwin
{
    const char* english;
    const char* russian;
};
constexpr StatusTwin kStatusTwins[] = {
    {"Idle", "Ожидание"},
    {"Searching ...", "Поиск ..."},
    {"Completed", "Поиск закончен"},
    {"Limit reached", "Достигнут предел"},
};

// The area a row names: its number, unless the list has changed since and another area stands there now.
int AreaIndexOf(const SearchArea& area, core::AreaRecord& record)
{
    if (core::DbGetAreaByIndex(area.index, record) == core::AREADB_OK &&
        platform::win::EqualsNoCaseAnsi(record.tag.Get(), area.tag))
        return area.index;
    return core::DbFindArea(area.tag, &record);
}

// The walk of one search; the state that lives across areas.
class SearchWalk
{
public:
    SearchWalk(const SearchJob& job, SearchReport& report, const std::atomic<bool>& stop)
        : m_job(job), m_report(report), m_stop(stop), m_text_buffer(kSearchTextBuffer)
    {
    }

    int Run()
    {
        m_report.Running(true);
        std::int64_t total = 0;
        for (const SearchArea& area : m_job.areas) {
            int count = 0;
            if (core::DbOpenAreaFiles(area.index) == core::AREADB_OK &&
                core::DbGetHeaderCount(area.index, count) == core::AREADB_OK)
                total += count;
        }
        m_progress = SearchProgress(total);
        m_report.Progress(0);
        m_report.Status(SearchStatusText("Searching ..."));
        m_report.Found(0);
        bool ended = false;
        for (const SearchArea& area : m_job.areas) {
            if (m_stop.load()) {
                ended = true;
                break;
            }
            if (SearchOneArea(area)) {
                ended = true;
                break;
            }
        }
        if (!ended) {
            m_report.Status(SearchStatusText("Completed"));
            m_report.Progress(100);
        }
        if (m_copy_index >= 0 && !m_stop.load())
            (void)core::DbUpdateReadInfo(m_copy_index);
        m_report.Status(SearchStatusText("Idle"));
        m_report.Finished();
        m_report.Running(false);
        return m_hits;
    }

private:
    // One area; true when the search ends in it (stop, limit, a failed rewrite).
    bool SearchOneArea(const SearchArea& row)
    {
        core::AreaRecord record;
        const int index = AreaIndexOf(row, record);
        std::vector<core::MailHeader> headers;
        if (index < 0 || !core::DbReadAllHeaders(index, headers))
            return false;
        const std::string tag = record.tag.Get();
        bool read_changed = false;
        bool ended = false;
        for (core::MailHeader& h : headers) {
            ++m_passed;
            if ((h.status & core::kMailDeleted) && !m_job.options.proc_deleted)
                continue;
            if (m_stop.load()) {
                ended = true;
                break;
            }
            if (const int percent = m_progress.Step(m_passed); percent >= 0)
                m_report.Progress(percent);
            m_text_read = false;
            if (!IsHit(index, h))
                continue;
            if (m_stop.load()) {
                ended = true;
                break;
            }
            if (Hit(index, tag, h, read_changed)) {
                ended = true;
                break;
            }
        }
        if (read_changed && !m_stop.load())
            (void)core::DbUpdateReadInfo(index);
        return ended;
    }

    // The text for the conditions: at most the buffer, read once per mail. false when it cannot be read.
    bool ReadText(int index, const core::MailHeader& h)
    {
        if (m_text_read)
            return true;
        if (core::DbGetMailText(index, h, m_text_buffer) != core::AREADB_OK)
            return false;
        m_text = std::string_view(m_text_buffer.data(), strnlen(m_text_buffer.data(), m_text_buffer.size()));
        m_text_read = true;
        return true;
    }

    bool IsHit(int index, const core::MailHeader& h)
    {
        const auto& conditions = m_job.conditions;
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            const SearchCondition& c = conditions[i];
            if (c.needsText && !ReadText(index, h))
                return false;
            const bool match = c.Matches(h, c.needsText ? m_text : std::string_view(), m_job.clock) != 0;
            if (!m_job.options.and_query && match)
                return true;
            if (m_job.options.and_query && !match)
                return false;
            if (m_job.options.and_query && i + 1 == conditions.size())
                return true;
        }
        return false;
    }

    // A hit; true when the search ends with it.
    bool Hit(int index, const std::string& tag, core::MailHeader& h, bool& read_changed)
    {
        ++m_hits;
        bool changed = false;
        if (m_job.options.mark_found && !(h.status & core::kMailUserMark)) {
            h.status |= core::kMailUserMark;
            changed = true;
        }
        if (m_job.options.mark_read && !(h.status & core::kMailRead)) {
            h.status |= core::kMailRead;
            changed = read_changed = true;
        }
        if (changed) {
            bool rewritten = false;
            const core::AreaDbResult r = core::DbSetHdrByIndexIfStamp(index, h.index, h.msgid_serial, h, rewritten);
            if (r != core::AREADB_OK) {
                (void)core::ShowMessage("E_DBSETHDRBYINDEX", static_cast<int>(r));
                return true;
            }
        }
        m_report.Result(FormatResultRow(CurrentResultFormat().format, h, tag),
                        {platform::win::OemToAnsi(tag), h.index, h.msgid_serial});
        if (m_job.copy_to.size() > 1 && !Copy(index, tag, h))
            return false;
        m_report.Found(m_hits);
        if (m_hits >= m_job.options.max_results) {
            m_report.Status(SearchStatusText("Limit reached"));
            return true;
        }
        return false;
    }

    // The copy into the copy-to area; false when the text could not be read (the counter is not shown then).
    bool Copy(int index, const std::string& tag, const core::MailHeader& h)
    {
        std::string text;
        if (core::DbGetMailText(index, h, text) != core::AREADB_OK)
            return false;
        if (m_copy_index < 0) {
            core::SetCreatingSearchResultArea(true);
            int copy_index = -1;
            const core::AreaDbResult r = core::DbGetAreaHandle(m_job.copy_to, copy_index, true, nullptr);
            core::SetCreatingSearchResultArea(false);
            if (r != core::AREADB_OK) {
                (void)core::ShowMessage("E_DBGETAHANDLE", m_job.copy_to);
                return true;
            }
            m_copy_index = copy_index;
        }
        (void)core::DbSetAreaLocal(m_copy_index);
        core::MailHeader copy = h;
        copy.status &= ~static_cast<std::uint32_t>(core::kMailRead);
        if (core::DbAddMail(m_copy_index, copy, CarbonCopyPrefix(tag) + text) != core::AREADB_OK)
            (void)core::ShowMessage("E_APPMFAILED");
        return true;
    }

    const SearchJob& m_job;
    SearchReport& m_report;
    const std::atomic<bool>& m_stop;
    SearchProgress m_progress{0};
    std::int64_t m_passed = 0;
    int m_hits = 0;
    int m_copy_index = -1;
    std::vector<char> m_text_buffer;
    std::string_view m_text;
    bool m_text_read = false;
};

}  // namespace

SearchOptions ReadSearchOptions()
{
    SearchOptions o;
    o.max_results = core::ProfileGetInt(ProfileSection::ExtSearch, "MaxResults", kDefaultMaxResults);
    o.and_query = core::ProfileGetInt(ProfileSection::ExtSearch, "AndFlag", 0) != 0;
    o.mark_found = core::ProfileGetInt(ProfileSection::ExtSearch, "MarkFound", 0) != 0;
    o.mark_read = core::ProfileGetInt(ProfileSection::ExtSearch, "MarkRead", 0) != 0;
    o.proc_deleted = core::ProfileGetInt(ProfileSection::ExtSearch, "ProcDeleted", 0) != 0;
    return o;
}

void StoreSearchOptions(const SearchOptions& o)
{
    core::ProfileWriteInt(ProfileSection::ExtSearch, "MaxResults", o.max_results, false);
    core::ProfileWriteInt(ProfileSection::ExtSearch, "AndFlag", o.and_query ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::ExtSearch, "MarkFound", o.mark_found ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::ExtSearch, "MarkRead", o.mark_read ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::ExtSearch, "ProcDeleted", o.proc_deleted ? 1 : 0, false);
}

std::string SearchStatusText(const char* english)
{
    for (const StatusTwin& t : kStatusTwins)
        if (std::strcmp(t.english, english) == 0)
            return core::LangText2(t.english, t.russian);
    return english;
}

std::string FoundText(int count)
{
    return core::LangText2("Found ", "Найдено ") + std::to_string(count);
}

int SearchProgress::Step(std::int64_t passed)
{
    const int percent = static_cast<int>(passed * 100 / m_total);
    if (percent == 0 || percent == 100 || percent >= m_shown + 5) {
        if (percent == m_shown)
            return -1;
        m_shown = percent;
        return percent;
    }
    return -1;
}

std::string CarbonCopyPrefix(const std::string& area_tag)
{
    return platform::win::AnsiToOem(core::LangText2("CarbonCopy from area ", "Копия из области ")) + area_tag + "\r";
}

int RunSearch(const SearchJob& job, SearchReport& report, const std::atomic<bool>& stop)
{
    return SearchWalk(job, report, stop).Run();
}

}  // namespace reader
