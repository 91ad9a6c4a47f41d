#include "reader/search/ext_search_dlg.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "core/catalog/show_message.h"
#include "core/costs/cost_log.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "core/sound/sound_events.h"
#include "core/text/text_trim.h"
#include "core/ui_helpers/window_helpers.h"
#include "platform/ui/box_style.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "reader/search/condition_controls.h"
#include "reader/search/query_files.h"
#include "reader/search/result_format_dlg.h"
#include "reader/search/search_area_select_dlg.h"
#include "reader/search/search_host.h"
#include "reader/search/search_run.h"

namespace reader {

namespace {

namespace ui = platform::ui;
using D = CExtSearchDlg;

constexpr int kTranslated[] = {
    D::kTextLabel, D::kNot,        D::kCase,        D::kQueryLabel,  D::kAdd,         D::kChange,
    D::kDelete,    D::kClearQuery, D::kLoadQuery,   D::kSaveQuery,   D::kAreaLabel,   D::kSelectAll,
    D::kClearAll,  D::kAnd,        D::kMarkFound,   D::kMarkRead,    D::kProcDeleted, D::kCopyLabel,
    D::kStart,     D::kStop,       D::kResultLabel, D::kLoadResults, D::kSaveResults, D::kClearResults,
    D::kNext,      D::kConfig,     D::kHide,        D::kHelp,        D::kLimitLabel,
};
const ui::TemplateRegistration kRegistration{&CExtSearchDlg::Template, kTranslated};

constexpr const char* kQueryFilter = "Queries (*.qry)|*.qry|All Files (*.*)|*.*||";
constexpr const char* kResultFilter = "Search Results (*.qre)|*.qre|All Files (*.*)|*.*||";
constexpr int kMailNotFoundMs = 500;

struct Column
{
    const char* english;
    const char* russian;
    int width;
};
constexpr Column kQueryColumns[] = {
    {"Field", "Поле", 100}, {"N", "Н", 25}, {"Position", "Положение", 160}, {"C", "Р", 25}, {"Pattern", "Образец", 210},
};
constexpr Column kAreaColumns[] = {{"Areas to search in", "Области поиска", 250}, {"", "", -1}};
constexpr Column kResultColumns[] = {
    {"Area", "Область", 130}, {"From", "От кого", 140}, {"Subject", "Тема", 240}, {"", "", -1}, {"", "", -1},
};
constexpr int kResultColumnCount = 5;

std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = text.find('\t', start);
        out.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

// The last-call time of the run's file, when it can be read; else the last value.
std::int32_t ReadLastCall(std::int32_t last)
{
    std::string bytes;
    if (platform::win::ReadWholeFile(core::kLastCallName, bytes, 4) != platform::win::FileError::None ||
        bytes.size() != 4)
        return last;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(v);
}

std::int32_t g_last_call = 0;  // the user-interface thread's

ui::FileDialogRequest FileRequest(bool save, const char* filter, const char* extension)
{
    ui::FileDialogRequest r;
    r.save = save;
    r.filter = filter;
    r.default_ext = extension;
    return r;
}

}  // namespace

// What the thread hands over, merged: the newest progress, counter and status, and the rows not yet listed.
struct CExtSearchDlg::Pending
{
    std::mutex lock;
    CExtSearchDlg* dialog = nullptr;  // null once the window is gone (written on the user-interface thread)
    bool posted = false;
    int progress = -1;
    int found = -1;
    std::string status;
    int running = -1;  // 1 on, 0 off, -1 unchanged
    std::vector<std::pair<std::string, ResultKey>> rows;
};

class CExtSearchDlg::Report final : public SearchReport
{
public:
    explicit Report(std::shared_ptr<Pending> pending) : m_pending(std::move(pending)) {}
    void Running(bool on) override
    {
        Change([&](Pending& p) { p.running = on ? 1 : 0; });
    }
    void Status(const std::string& text) override
    {
        Change([&](Pending& p) { p.status = text; });
    }
    void Found(int count) override
    {
        Change([&](Pending& p) { p.found = count; });
    }
    void Progress(int percent) override
    {
        Change([&](Pending& p) { p.progress = percent; });
    }
    void Result(const std::string& row, const ResultKey& key) override
    {
        Change([&](Pending& p) { p.rows.emplace_back(row, key); });
    }
    void Finished() override { (void)core::PlaySoundEvent("SEARCH_END", 0); }

private:
    template <class F> void Change(F&& f)
    {
        bool post = false;
        {
            std::lock_guard lock(m_pending->lock);
            f(*m_pending);
            post = !m_pending->posted;
            m_pending->posted = true;
        }
        if (post)
            ui::PostToUiThread([pending = m_pending] {
                CExtSearchDlg* dialog = nullptr;
                {
                    std::lock_guard lock(pending->lock);
                    dialog = pending->dialog;
                }
                if (dialog)
                    dialog->FlushPending();
            });
    }

    std::shared_ptr<Pending> m_pending;
};

CExtSearchDlg::CExtSearchDlg() : Dialog(Template()), m_pending(std::make_shared<Pending>())
{
    m_pending->dialog = this;
    // Entry 0 is the client area; the result list grows with the window, its buttons and the bottom row move.
    m_layout.push_back(core::ControlLayout{});
    for (const auto& control : Template().controls) {
        core::ControlLayout entry;
        entry.id = control.id;
        switch (control.id) {
        case kResults:
            entry.right_edge = core::kFollowWidth;
            entry.bottom_edge = core::kFollowHeight;
            break;
        case kLoadResults:
        case kSaveResults:
        case kClearResults:
        case kNext:
        case kConfig: entry.left_edge = entry.right_edge = core::kFollowWidth; break;
        case kHide:
        case kHelp:
            entry.left_edge = entry.right_edge = core::kFollowWidth;
            entry.top_edge = entry.bottom_edge = core::kFollowHeight;
            break;
        default: break;
        }
        m_layout.push_back(entry);
    }
    On(kField, ui::Notify::SelChange, [this] { OnFieldChanged(); });
    On(kQueryList, ui::Notify::SelChange, [this] { OnQuerySelected(); });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kChange, ui::Notify::Clicked, [this] { OnChange(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
    On(kClearQuery, ui::Notify::Clicked, [this] { ClearQuery(); });
    On(kLoadQuery, ui::Notify::Clicked, [this] { OnLoadQueryButton(); });
    On(kSaveQuery, ui::Notify::Clicked, [this] { OnSaveQueryButton(); });
    On(kSelectAll, ui::Notify::Clicked, [this] { SelectAllAreas(); });
    On(kClearAll, ui::Notify::Clicked, [this] { DeselectAllAreas(); });
    On(kPickArea, ui::Notify::Clicked, [this] { OnPickArea(); });
    On(kStart, ui::Notify::Clicked, [this] { (void)StartSearch(); });
    On(kStop, ui::Notify::Clicked, [this] { StopSearch(); });
    On(kResults, ui::Notify::SelChange, [this] { OpenResult(ui::ListView(*this, kResults).NextSelected()); });
    On(kLoadResults, ui::Notify::Clicked, [this] { OnLoadResultsButton(); });
    On(kSaveResults, ui::Notify::Clicked, [this] { OnSaveResultsButton(); });
    On(kClearResults, ui::Notify::Clicked, [this] { ClearResults(); });
    On(kNext, ui::Notify::Clicked, [this] { ShowNextResult(); });
    On(kConfig, ui::Notify::Clicked, [] {
        CResultFormatDlg format;
        (void)format.DoModal();
    });
    On(kHide, ui::Notify::Clicked, [this] { ShowSearch(false); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

CExtSearchDlg::~CExtSearchDlg()
{
    {
        std::lock_guard lock(m_pending->lock);
        m_pending->dialog = nullptr;
    }
    if (!StopAndWait(kStopWaitMs) && m_thread.joinable())
        m_thread.detach();  // it writes nothing more once the flag is set; the process end takes it
    Join();
}

bool CExtSearchDlg::OnInitDialog()
{
    Localize();
    return true;
}

void CExtSearchDlg::OnCancel()
{
    ShowSearch(false);  // the close box only hides the window
}

bool CExtSearchDlg::PreTranslateKey(const ui::KeyEvent& event)
{
    if (core::HandleFunctionKey(event))
        return true;
    return Dialog::PreTranslateKey(event);
}

void CExtSearchDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CExtSearchDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

void CExtSearchDlg::Localize()
{
    core::TranslateDialog(*this, kDialogKey, kTranslated);
    core::RestoreDialogLayout(kDialogKey, *this, m_layout);
    if (ui::Dialog* main = Host().Window())
        main->CheckMenuItem(kExtendedSearchCommand, IsWindowVisible());  // it may come back shown
    ClearResults();
    FillFields();
    SetColumnTitles();
    FillAreas();
}

void CExtSearchDlg::SetColumnTitles()
{
    const auto apply = [this](int id, std::span<const Column> columns) {
        ui::ListView list(*this, id);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string title = core::LangText2(columns[c].english, columns[c].russian);
            if (m_columns_made)
                list.SetColumnTitle(static_cast<int>(c), title);
            else
                list.InsertColumn(static_cast<int>(c), title, columns[c].width);
        }
        list.SetExtendedStyle(true, false);
    };
    apply(kQueryList, kQueryColumns);
    apply(kAreaList, kAreaColumns);
    apply(kResults, kResultColumns);
    m_columns_made = true;
}

void CExtSearchDlg::FillFields()
{
    ui::ComboBox fields(*this, kField);
    fields.ResetContent();
    for (const std::string& f : SearchFieldKeywords())
        fields.AddString(f);
    fields.SetCurSel(0);
    OnFieldChanged();
}

void CExtSearchDlg::OnFieldChanged()
{
    ui::ComboBox fields(*this, kField);
    const int sel = fields.CurSel();
    const FieldControls c = ControlsForField(sel < 0 ? std::string() : fields.Text(sel));
    ui::ComboBox ops(*this, kOperator);
    ops.ResetContent();
    for (const std::string& op : c.operators)
        ops.AddString(op);
    ops.SetCurSel(c.operators.empty() ? -1 : 0);
    Enable(kOperator, c.operator_enabled && !c.operators.empty());
    if (c.clear_not)
        SetCheck(kNot, 0);
    if (c.clear_case)
        SetCheck(kCase, 0);
    if (c.clear_pattern)
        SetText(kPattern, "");
    if (c.days_pattern)
        SetText(kPattern, DaysPlaceholder());
    Enable(kNot, c.not_enabled);
    Enable(kPattern, c.pattern_enabled);
    Enable(kCase, c.case_enabled);
}

void CExtSearchDlg::OnQuerySelected()
{
    ui::ListView list(*this, kQueryList);
    const int row = list.NextSelected();
    if (row < 0)
        return;
    ui::ComboBox fields(*this, kField);
    fields.SetCurSel(fields.FindStringExact(list.ItemText(row, 0)));
    OnFieldChanged();
    SetCheck(kNot, list.ItemText(row, 1) == "-" ? 1 : 0);
    ui::ComboBox ops(*this, kOperator);
    ops.SetCurSel(ops.FindStringExact(list.ItemText(row, 2)));
    SetCheck(kCase, list.ItemText(row, 3) == "+" ? 1 : 0);
    SetText(kPattern, list.ItemText(row, 4));
}

std::string CExtSearchDlg::ConditionOfControls(std::string& key)
{
    ui::ComboBox fields(*this, kField);
    ui::ComboBox ops(*this, kOperator);
    ConditionInput in;
    if (fields.CurSel() >= 0)
        in.field = fields.Text(fields.CurSel());
    if (ops.CurSel() >= 0)
        in.op = ops.Text(ops.CurSel());
    in.negated = GetCheck(kNot) != 0;
    in.case_sensitive = GetCheck(kCase) != 0;
    in.pattern = Text(kPattern);
    std::string line;
    key = BuildConditionLine(in, line);
    return line;
}

std::vector<std::string> CExtSearchDlg::QueryLines() const
{
    // The list is read on the user-interface thread only; the handle needs a non-const dialog.
    auto& self = const_cast<CExtSearchDlg&>(*this);
    ui::ListView list(self, kQueryList);
    std::vector<std::string> lines;
    for (int r = 0; r < list.Count(); ++r) {
        std::string line;
        for (int c = 0; c < 5; ++c)
            line += (c ? "\t" : "") + list.ItemText(r, c);
        lines.push_back(line);
    }
    return lines;
}

void CExtSearchDlg::AddQueryRow(const std::string& line, int at)
{
    ui::ListView list(*this, kQueryList);
    const std::vector<std::string> f = ConditionLineFields(line);
    const int row = at < 0 ? list.InsertItem(-1, f[0]) : at;
    list.SetItemText(row, 0, f[0]);
    for (int c = 1; c < 5; ++c)
        list.SetItemText(row, c, f[static_cast<std::size_t>(c)]);
}

void CExtSearchDlg::OnAdd()
{
    std::string key;
    const std::string line = ConditionOfControls(key);
    if (!key.empty()) {
        (void)core::ShowMessage(key);
        return;
    }
    AddQueryRow(line);
    SetText(kPattern, "");
}

void CExtSearchDlg::OnChange()
{
    const int row = ui::ListView(*this, kQueryList).NextSelected();
    if (row < 0)
        return;
    std::string key;
    const std::string line = ConditionOfControls(key);
    if (!key.empty()) {
        (void)core::ShowMessage(key);
        return;
    }
    AddQueryRow(line, row);
}

void CExtSearchDlg::OnDelete()
{
    ui::ListView list(*this, kQueryList);
    const int row = list.NextSelected();
    if (row >= 0)
        (void)list.DeleteItem(row);
}

void CExtSearchDlg::ClearQuery()
{
    ui::ListView(*this, kQueryList).DeleteAllItems();
    SetText(kCopyTo, "");
}

void CExtSearchDlg::FillAreas()
{
    ui::ListView list(*this, kAreaList);
    std::vector<std::string> selected;
    for (const int r : list.SelectedRows())
        selected.push_back(list.ItemText(r, 0));
    list.DeleteAllItems();
    int count = 0;
    (void)core::DbGetAreaCount(count);
    for (int i = 0; i < count; ++i) {
        core::AreaRecord record;
        if (core::DbGetAreaByIndex(i, record) != core::AREADB_OK)
            continue;
        const std::string tag = platform::win::OemToAnsi(record.tag.Get());
        const int row = list.InsertItem(-1, tag);
        list.SetItemText(row, 1, std::to_string(i));
        for (const std::string& s : selected)
            if (s == tag)
                list.SetSelected(row, true);
    }
}

void CExtSearchDlg::SelectAllAreas()
{
    ui::ListView(*this, kAreaList).SetSelected(-1, true);
}

void CExtSearchDlg::DeselectAllAreas()
{
    ui::ListView(*this, kAreaList).SetSelected(-1, false);
}

bool CExtSearchDlg::SelectAreaByPrefix(const std::string& prefix, bool select)
{
    ui::ListView list(*this, kAreaList);
    for (int r = 0; r < list.Count(); ++r) {
        const std::string tag = list.ItemText(r, 0);
        if (tag.size() >= prefix.size() && platform::win::EqualsNoCaseAnsi(tag.substr(0, prefix.size()), prefix)) {
            list.SetSelected(r, select);
            return true;
        }
    }
    return false;
}

bool CExtSearchDlg::StartSearch()
{
    if (m_run->running.load()) {
        (void)core::ShowMessage("E_SCRSWT");
        return false;
    }
    g_last_call = ReadLastCall(g_last_call);
    ui::ListView query(*this, kQueryList);
    if (query.Count() > kMaxSearchConditions) {
        (void)core::ShowMessage("E_TOMUSC");
        return false;
    }
    if (query.Count() == 0) {
        std::string key;
        const std::string line = ConditionOfControls(key);
        if (!key.empty()) {
            (void)core::ShowMessage(key);
            return false;
        }
        AddQueryRow(line);
    }
    SearchOptions options;
    options.max_results = std::atoi(Text(kLimit).c_str());
    if (options.max_results <= 0) {
        options.max_results = kDefaultMaxResults;
        SetText(kLimit, std::to_string(kDefaultMaxResults));
    }
    SearchJob job;
    ui::ListView areas(*this, kAreaList);
    for (const int r : areas.SelectedRows())
        job.areas.push_back({platform::win::AnsiToOem(areas.ItemText(r, 0)), std::atoi(areas.ItemText(r, 1).c_str())});
    if (job.areas.empty()) {
        (void)core::ShowMessage("E_ATLOAMBSFS");
        return false;
    }
    job.copy_to = core::Trimmed(Text(kCopyTo));
    if (job.copy_to.size() >= 2) {
        core::AreaRecord record;
        if (core::DbFindArea(job.copy_to, &record) >= 0 && !record.IsCarbonCopy()) {
            (void)core::ShowMessage("E_SCTTAINA");
            return false;
        }
    }
    for (const std::string& line : QueryLines()) {
        SearchCondition c;
        c.Parse(line);
        job.conditions.push_back(std::move(c));
    }
    options.and_query = GetCheck(kAnd) != 0;
    options.mark_found = GetCheck(kMarkFound) != 0;
    options.mark_read = GetCheck(kMarkRead) != 0;
    options.proc_deleted = GetCheck(kProcDeleted) != 0;
    StoreSearchOptions(options);
    job.clock = {static_cast<std::int64_t>(std::time(nullptr)), g_last_call};

    Join();
    m_run->stop = false;
    m_run->running = true;
    {
        std::lock_guard lock(m_run->done_lock);
        m_run->done = false;
    }
    try {
        m_thread = std::thread([run = m_run, job = std::move(job), pending = m_pending]() mutable {
            job.options = ReadSearchOptions();
            Report report(pending);
            (void)RunSearch(job, report, run->stop);
            run->running = false;
            std::lock_guard lock(run->done_lock);
            run->done = true;
            run->done_signal.notify_all();
        });
    } catch (const std::system_error&) {
        m_run->running = false;
        std::lock_guard lock(m_run->done_lock);
        m_run->done = true;
        (void)core::ShowMessage("E_COSEWTF");
        return false;
    }
    return true;
}

void CExtSearchDlg::StopSearch()
{
    m_run->stop = true;
}

bool CExtSearchDlg::StopAndWait(int milliseconds)
{
    m_run->stop = true;
    return WaitForSearchEnd(milliseconds);
}

bool CExtSearchDlg::WaitForSearchEnd(int milliseconds)
{
    RunState& run = *m_run;
    std::unique_lock lock(run.done_lock);
    return run.done_signal.wait_for(lock, std::chrono::milliseconds(milliseconds), [&run] { return run.done; });
}

void CExtSearchDlg::Join()
{
    bool done = false;
    {
        std::lock_guard lock(m_run->done_lock);
        done = m_run->done;
    }
    if (done && m_thread.joinable())
        m_thread.join();
}

void CExtSearchDlg::FlushPending()
{
    Pending taken;
    {
        std::lock_guard lock(m_pending->lock);
        taken.progress = m_pending->progress;
        taken.found = m_pending->found;
        taken.status = std::move(m_pending->status);
        taken.running = m_pending->running;
        taken.rows = std::move(m_pending->rows);
        m_pending->progress = m_pending->found = m_pending->running = -1;
        m_pending->status.clear();
        m_pending->rows.clear();
        m_pending->posted = false;
    }
    for (const auto& [row, key] : taken.rows)
        AddResult(row, key);
    if (taken.progress >= 0)
        ui::ProgressBar(*this, kProgress).SetPos(taken.progress);
    if (taken.found >= 0)
        SetText(kCounter, FoundText(taken.found));
    if (!taken.status.empty())
        SetText(kStatus, taken.status);
    if (taken.running >= 0) {
        Enable(kStart, taken.running == 0);
        Enable(kStop, taken.running == 1);
    }
}

void CExtSearchDlg::AddResult(const std::string& row, const ResultKey& key)
{
    ui::ListView list(*this, kResults);
    const std::vector<std::string> f = SplitTabs(row);
    const int r = list.InsertItem(-1, f[0]);
    for (int c = 1; c < kResultColumnCount && c < static_cast<int>(f.size()); ++c)
        list.SetItemText(r, c, f[static_cast<std::size_t>(c)]);
    list.SetItemData(r, static_cast<std::intptr_t>(m_keys.size()));
    m_rows.push_back(row);
    m_keys.push_back(key);
}

void CExtSearchDlg::ClearResults()
{
    ui::ListView(*this, kResults).DeleteAllItems();
    m_rows.clear();
    m_keys.clear();
    ui::ProgressBar progress(*this, kProgress);
    progress.SetRange(0, 100);
    progress.SetPos(0);
    const SearchOptions o = ReadSearchOptions();
    SetText(kLimit, std::to_string(o.max_results > 0 ? o.max_results : kDefaultMaxResults));
    SetCheck(kAnd, o.and_query ? 1 : 0);
    SetCheck(kMarkFound, o.mark_found ? 1 : 0);
    SetCheck(kMarkRead, o.mark_read ? 1 : 0);
    SetCheck(kProcDeleted, o.proc_deleted ? 1 : 0);
    SetText(kStatus, SearchStatusText("Idle"));
    SetText(kCounter, FoundText(0));
}

bool CExtSearchDlg::SaveResults(const std::string& path)
{
    if (m_rows.empty())
        return false;
    if (!SaveResultFile(path, m_rows)) {
        (void)core::ShowMessage("E_FILERROR");
        return false;
    }
    return true;
}

bool CExtSearchDlg::LoadResults(const std::string& path)
{
    std::vector<std::string> rows;
    if (!LoadResultFile(path, rows)) {
        (void)core::ShowMessage("E_FILERROR");
        return false;
    }
    ui::ListView(*this, kResults).DeleteAllItems();
    m_rows.clear();
    m_keys.clear();
    for (const std::string& row : rows) {
        ResultKey key;
        if (!ParseResultRow(row, key))
            key.header_number = -1;  // listed, but it opens nothing
        AddResult(row, key);
    }
    return true;
}

bool CExtSearchDlg::LoadQuery(const std::string& path)
{
    ClearResults();
    std::vector<std::string> lines;
    std::string copy_to = Text(kCopyTo);
    if (!LoadQueryFile(path, lines, copy_to)) {
        (void)core::ShowMessage("E_FILERROR");
        return false;
    }
    ui::ListView list(*this, kQueryList);
    list.DeleteAllItems();
    for (const std::string& line : lines)
        AddQueryRow(line);
    SetText(kCopyTo, copy_to);
    if (list.Count() > 0) {
        list.SetSelected(0, true);
        OnQuerySelected();
    }
    return true;
}

bool CExtSearchDlg::SaveQuery(const std::string& path)
{
    if (!SaveQueryFile(path, QueryLines(), Text(kCopyTo))) {
        (void)core::ShowMessage("E_FILERROR");
        return false;
    }
    return true;
}

void CExtSearchDlg::OpenResult(int row)
{
    ui::ListView list(*this, kResults);
    if (row < 0 || row >= list.Count())
        return;
    const auto at = static_cast<std::size_t>(list.ItemData(row));
    if (at >= m_keys.size() || m_keys[at].header_number < 0)
        return;
    const ResultKey key = m_keys[at];
    const int area = core::DbFindArea(platform::win::AnsiToOem(key.tag));
    if (area < 0) {
        (void)core::ShowMessage("E_CANFAX", key.tag);
        return;
    }
    SearchHost& host = Host();
    int found = -1;
    if (host.OpenArea(area)) {
        for (int r = 0; r < host.MailRowCount() && found < 0; ++r) {
            if (host.HeaderNumberOfRow(r) != key.header_number)
                continue;
            core::MailHeader h;
            if (core::DbGetHdrByIndex(area, key.header_number, h) == core::AREADB_OK && h.msgid_serial == key.stamp)
                found = r;
        }
    }
    if (found < 0) {
        core::ShowNotice2("Mail not found", "Письмо не найдено", kMailNotFoundMs);
        return;
    }
    host.SetSelectedMailRows({found}, found);
    host.SetTopMailRow(std::max(0, found - 3));
    host.ShowSelectedMail();
    host.FocusMainWindow();
}

void CExtSearchDlg::ShowFirstResult()
{
    ui::ListView list(*this, kResults);
    if (list.Count() == 0)
        return;
    list.SetSelected(-1, false);
    list.SetSelected(0, true);
    list.SetFocused(0);
    list.EnsureVisible(0);
    OpenResult(0);
}

void CExtSearchDlg::ShowNextResult()
{
    ui::ListView list(*this, kResults);
    const int selected = list.NextSelected();
    const int next = selected + 1;
    if (next >= list.Count())
        return;
    list.SetSelected(-1, false);
    list.SetSelected(next, true);
    list.SetFocused(next);
    list.EnsureVisible(next);
    OpenResult(next);
}

void CExtSearchDlg::Toggle()
{
    ShowSearch(!IsWindowVisible());
}

void CExtSearchDlg::ShowSearch(bool show)
{
    if (show)
        FillAreas();
    ShowWindow(show);
    if (ui::Dialog* main = Host().Window())
        main->CheckMenuItem(kExtendedSearchCommand, show);
    if (!show)
        Host().FocusMainWindow();
}

void CExtSearchDlg::SetPattern(const std::string& pattern)
{
    SetText(kPattern, pattern);
}

void CExtSearchDlg::OnPickArea()
{
    CSearchAreaSelectDlg pick;
    if (pick.DoModal() == ui::kIdOk && SearchAreaChoice().size() >= 2)
        SetText(kCopyTo, SearchAreaChoice());
}

void CExtSearchDlg::OnLoadQueryButton()
{
    if (const auto path = ui::RunFileDialog(FileRequest(false, kQueryFilter, "qry"), this))
        (void)LoadQuery(*path);
}

void CExtSearchDlg::OnSaveQueryButton()
{
    if (const auto path = ui::RunFileDialog(FileRequest(true, kQueryFilter, "qry"), this))
        (void)SaveQuery(*path);
}

void CExtSearchDlg::OnLoadResultsButton()
{
    if (const auto path = ui::RunFileDialog(FileRequest(false, kResultFilter, "qre"), this))
        (void)LoadResults(*path);
}

void CExtSearchDlg::OnSaveResultsButton()
{
    if (m_rows.empty())
        return;
    if (const auto path = ui::RunFileDialog(FileRequest(true, kResultFilter, "qre"), this))
        (void)SaveResults(*path);
}

}  // namespace reader
