#include "mailer/costs/cost_analysis_dlg.h"

#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/costs/cost_log.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/grow_layout.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/notices.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "mailer/costs/cost_analysis.h"
#include "platform/ui/box_style.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CCostAnalysisDlg;

constexpr int kTranslated[] = {D::kBeginLabel, D::kEndLabel,    D::kShowInterval, D::kShowAll,
                               D::kShowToday,  D::kSaveDefault, D::kClearLog,     D::kWriteFile,
                               D::kExit,       D::kHelp,        D::kSuppressEmpty};
const ui::TemplateRegistration kRegistration{&CCostAnalysisDlg::Template, kTranslated};

constexpr int kDateColumnWidth = 60;
constexpr int kSystemColumnWidth = 80;
constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

}  // namespace

CCostAnalysisDlg::CCostAnalysisDlg()
    : Dialog(Template()), m_layout(core::GrowOneControlLayout(Template(), kTable, {kExit, kHelp}))
{
    On(kShowInterval, ui::Notify::Clicked, [this] { RunAnalysis(); });
    On(kShowAll, ui::Notify::Clicked, [this] {
        // Every record of the log: no bound on either side.
        SetText(kBegin, "");
        SetText(kEnd, "");
        RunAnalysis();
    });
    On(kShowToday, ui::Notify::Clicked, [this] { ShowToday(); });
    On(kSaveDefault, ui::Notify::Clicked, [this] { SaveDefaults(); });
    On(kClearLog, ui::Notify::Clicked, [this] { ClearLog(); });
    On(kWriteFile, ui::Notify::Clicked, [this] { WriteFile(); });
    core::WireHelp(*this, kHelp, kHelpTopic);
}

bool CCostAnalysisDlg::OnInitDialog()
{
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListView(*this, kTable).SetExtendedStyle(true, true);
    core::CConfigList dates;
    if (dates.LoadList(kCostDateDefaultsFile, 0) && !dates.IsEmpty()) {
        SetText(kBegin, dates.GetAt(0));
        SetText(kEnd, dates.GetAt(1));
    }
    return true;
}

void CCostAnalysisDlg::OnOK()
{
    // Return in an edit does not close the window.
}

void CCostAnalysisDlg::OnCancel()
{
    Close();
}

void CCostAnalysisDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CCostAnalysisDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

void CCostAnalysisDlg::RunAnalysis()
{
    const std::string begin = Text(kBegin);
    std::string end = Text(kEnd);
    if (!begin.empty() && end.size() < 2) {
        end = begin;
        SetText(kEnd, end);
    }
    const std::optional<CostPeriod> period = MakeCostPeriod(begin, end);
    if (!period) {
        (void)core::ShowMessage("E_WRDAAGBE");
        return;
    }
    ui::ListView table(*this, kTable);
    table.DeleteAllItems();
    table.DeleteAllColumns();
    m_table_text.clear();
    std::vector<core::CallCostRecord> records;
    if (!ReadCostLog(records)) {
        (void)core::ShowMessage("W_NOCLAV");
        return;
    }
    CostAnalysis analysis = AnalyseCosts(records, *period, GetCheck(kSuppressEmpty) != 0);
    for (std::size_t i = 0; i < analysis.columns.size(); ++i)
        table.InsertColumn(static_cast<int>(i), analysis.columns[i], i == 0 ? kDateColumnWidth : kSystemColumnWidth);
    for (const auto& cells : analysis.rows) {
        const int row = table.InsertItem(-1, cells.empty() ? std::string() : cells[0]);
        for (std::size_t i = 1; i < cells.size(); ++i)
            (void)table.SetItemText(row, static_cast<int>(i), cells[i]);
    }
    m_table_text = std::move(analysis.table_text);
}

void CCostAnalysisDlg::ShowToday()
{
    const pw::LocalTime today = pw::ToLocalTime(pw::NowSeconds());
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%d", today.day, today.month, 2000 + today.year % 100);
    SetText(kBegin, text);
    SetText(kEnd, text);
    RunAnalysis();
}

void CCostAnalysisDlg::SaveDefaults()
{
    core::CConfigList dates;
    dates.AddTail(Text(kBegin));
    dates.AddTail(Text(kEnd));
    (void)dates.SaveList(kCostDateDefaultsFile, 0);
    core::ShowNotice2("Saved", "Записано", kNoticeMs);
}

void CCostAnalysisDlg::ClearLog()
{
    if (core::ShowMessage("DN_RCCIFO") != ui::kIdYes)
        return;
    (void)pw::DeleteFile(core::MakePath(core::BasePath(), core::kCostLogName));
    core::ShowNotice2("Cleared", "Очищено", kNoticeMs);
}

void CCostAnalysisDlg::WriteFile()
{
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = kTextFilter;
    request.default_ext = "txt";
    const std::optional<std::string> path = ui::RunFileDialog(request, this);
    if (!path)
        return;
    pw::File file;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::CreateAlways;
    if (file.Open(*path, mode) != pw::FileError::None)
        return;
    const std::string text = CostExportText(m_table_text);
    (void)file.Write(text.data(), text.size());
}

void CCostAnalysisDlg::Close()
{
    core::SaveDialogPos(Key(), this);
    m_table_text.clear();
    EndDialog(kExit);
}

}  // namespace mailer
