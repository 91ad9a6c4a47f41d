#include "reader/traffic/traffic_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_position.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "platform/ui/box_style.h"
#include "platform/ui/list_view.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"
#include "reader/prefs/preference_dialogs.h"
#include "reader/traffic/traffic_table.h"

namespace reader {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CTrafficDlg;

constexpr int kTranslated[] = {D::kOk, D::kClear, D::kHelp};
const ui::TemplateRegistration kRegistration{&CTrafficDlg::Template, kTranslated};

}  // namespace

bool CTrafficDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::RestoreDialogLayout(Key(), *this, m_layout);
    core::WireHelp(*this, kHelp, kHelpContext);
    ui::ListView(*this, kList).SetExtendedStyle(true, true);
    Fill();
    return true;
}

void CTrafficDlg::Fill()
{
    std::string log;
    if (pw::ReadWholeFile(kTrafficLogFile, log) != pw::FileError::None || log.size() <= 1) {
        (void)core::ShowMessage("W_NOTRAFDATA");
        return;
    }
    const TrafficTable table = BuildTrafficTable(log);
    ui::ListView list(*this, kList);
    list.InsertColumn(0, core::LangText3("Datum", "Datum", "Дата"), kDateWidth);
    for (std::size_t c = 0; c < table.tags.size(); ++c)
        list.InsertColumn(static_cast<int>(c + 1), table.tags[c], kTagWidth);
    for (const TrafficRow& row : table.rows) {
        const int n = list.InsertItem(-1, row.date);
        for (std::size_t c = 0; c < row.cells.size(); ++c)
            list.SetItemText(n, static_cast<int>(c + 1), row.cells[c]);
    }
}

void CTrafficDlg::OnClear()
{
    if (core::ShowMessage("DN_REALCSTD") != ui::kIdYes)
        return;
    (void)pw::DeleteFile(kTrafficLogFile);
    EndDialog(ui::kIdCancel);
}

void CTrafficDlg::OnOK()
{
    core::SaveDialogPos(Key(), this);
    EndDialog(ui::kIdOk);
}

void CTrafficDlg::OnSize(int, int)
{
    core::ResizeDialogLayout(*this, m_layout);
}

void CTrafficDlg::OnPaint(ui::Painter& painter)
{
    core::DrawSizeGrip(*this, painter);
}

void RegisterTrafficDialog()
{
    PreferenceDialogs().Register(kAreaTraffic, [](const core::DialogCall&) {
        CTrafficDlg dialog;
        return dialog.DoModal();
    });
}

}  // namespace reader
