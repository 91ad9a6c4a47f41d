#include "reader/search/simple_search.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/mail/mail_display.h"
#include "core/msgbase/mail_access.h"
#include "core/text/pattern_search.h"
#include "reader/search/search_host.h"

namespace reader {

namespace {

constexpr std::size_t kTextBuffer = 131072;
constexpr std::size_t kDisplayBuffer = 262144;

bool Holds(std::string_view text, const SearchSettings& s, std::vector<int>& offsets)
{
    return core::FindPattern(text, !s.ignore_case, s.pattern, offsets, 1, s.user_convert, false) > 0;
}

// Shows the found mail: its stamp remembered for the highlight, the row selected and near the top, the text
// scrolled to the hit.
void ShowFound(SearchSettings& s, SearchHost& host, const core::MailHeader& h, int row, int text_line)
{
    SearchState().found_stamp = h.msgid_serial;
    StartHighlight(s);
    std::vector<int> rows;
    if (s.multiselect)
        rows = host.SelectedMailRows();
    if (std::find(rows.begin(), rows.end(), row) == rows.end())
        rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    host.SetSelectedMailRows(rows, row);
    host.SetTopMailRow(std::max(0, row - 1));
    host.ShowSelectedMail();
    host.SetTopTextLine(text_line);
    if (s.direction != kSearchUpward)
        s.direction = kSearchDownward;
}

}  // namespace

FindResult FindNextMail(SearchSettings& s, SearchHost& host)
{
    FindResult result;
    const int count = host.MailRowCount();
    if (count == 0 || s.pattern.empty())
        return result;
    int pos = -1;
    const std::vector<int> selected = host.SelectedMailRows();
    if (!selected.empty() && s.direction != kSearchEverywhere) {
        const int caret = host.CurrentMailRow();
        pos = std::find(selected.begin(), selected.end(), caret) != selected.end() ? caret : selected.front();
    }
    std::string text, prepared;
    std::vector<char> buffer;
    try {
        buffer.resize(kTextBuffer);
        prepared.reserve(kDisplayBuffer);
    } catch (const std::bad_alloc&) {
        (void)core::ShowMessage("E_MEM_OUT");
        result.outcome = FindOutcome::Close;
        return result;
    }
    SetLastPattern(s.pattern);
    const int area = host.CurrentAreaIndex();
    std::vector<int> offsets;
    while (true) {
        pos += s.direction == kSearchUpward ? -1 : 1;
        if (pos < 0 || pos >= count) {
            result.outcome = FindOutcome::NotFound;
            result.status = core::LangText2("Not found", "Не найдено");
            return result;
        }
        core::MailHeader h;
        if (core::DbGetHdrByIndex(area, host.HeaderNumberOfRow(pos), h) != core::AREADB_OK) {
            result.outcome = FindOutcome::Close;
            return result;
        }
        if (s.in_header) {
            const char* where = nullptr;
            if (Holds(h.from.Get(), s, offsets))
                where = "FromName";
            else if (Holds(h.to.Get(), s, offsets))
                where = "ToName";
            else if (Holds(h.subject.Get(), s, offsets))
                where = "Subject";
            if (where) {
                const std::string w(where);
                result.status = w == "FromName" ? core::LangText2("Found in FromName", "Найдено в поле 'От кого'")
                                : w == "ToName" ? core::LangText2("Found in ToName", "Найдено в поле 'Кому'")
                                                : core::LangText2("Found in Subject", "Найдено в поле 'Тема'");
                result.outcome = FindOutcome::Found;
                result.row = pos;
                ShowFound(s, host, h, pos, 0);
                return result;
            }
        }
        if (s.in_text) {
            if (core::DbGetMailText(area, h, buffer) != core::AREADB_OK) {
                (void)core::ShowMessage("DBGETMAILTEXT", area);
                result.outcome = FindOutcome::Close;
                return result;
            }
            text.assign(buffer.data(), strnlen(buffer.data(), buffer.size()));
            core::PrepareMailText(text, prepared);
            if (Holds(prepared, s, offsets)) {
                const auto first = static_cast<std::size_t>(offsets.front());
                result.text_line =
                    static_cast<int>(std::count(prepared.begin(), prepared.begin() + static_cast<long>(first), '\r'));
                result.status = core::LangText2("Found in Mailtext", "Найдено в тексте письма");
                result.outcome = FindOutcome::Found;
                result.row = pos;
                ShowFound(s, host, h, pos, result.text_line);
                return result;
            }
        }
    }
}

}  // namespace reader
