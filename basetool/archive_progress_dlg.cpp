#include "basetool/archive_progress_dlg.h"

#include "basetool/tool_boxes.h"
#include "basetool/tool_help.h"
#include "basetool/tool_text.h"
#include "platform/ui/box_style.h"
#include "platform/ui/font_spec.h"
#include "platform/ui/range_controls.h"
#include "platform/ui/template_registry.h"
#include "platform/ui/work_window.h"

namespace basetool {
namespace {

namespace ui = platform::ui;

// The tool speaks Russian alone: no text of the window is translated.
const ui::TemplateRegistration kRegistration{&ArchiveProgressDlg::Template};

}  // namespace

const char* ArchiveStepVerb(ArchiveStep step)
{
    switch (step) {
    case ArchiveStep::Extract: return "Извлекается ";
    case ArchiveStep::Add: return "Добавляется ";
    case ArchiveStep::Other: break;
    }
    return "Обрабатывается ";
}

ArchiveProgressDlg::ArchiveProgressDlg(ToolPaths paths, bool cancellable)
    : Dialog(Template()), m_paths(std::move(paths)), m_cancellable(cancellable)
{
    On(kCancel, ui::Notify::Clicked, [this] { AskToStop(); });
    On(kHelp, ui::Notify::Clicked, [this] { (void)ShowToolHelp(m_paths, kHelpContext); });
}

bool ArchiveProgressDlg::OnInitDialog()
{
    m_abort = false;
    ui::FontSpec bold;
    bold.weight = ui::kFontBold;
    SetFont(kNotice, bold);
    Show(kCancel, m_cancellable);
    ui::ProgressBar(*this, kBar).SetRange(0, 100);
    return true;
}

void ArchiveProgressDlg::OnCancel() {}

void ArchiveProgressDlg::OnOK() {}

void ArchiveProgressDlg::AskToStop()
{
    if (m_abort)
        return;
    m_abort = ShowToolBox("ArchiveAbort") == ui::kIdYes;
}

bool ArchiveProgressDlg::Progress(ArchiveStep step, const std::string& entry, int percent)
{
    if (HasWindow()) {
        SetText(kFile, ToolText(ArchiveStepVerb(step)) + entry);
        ui::ProgressBar(*this, kBar).SetPos(percent);
    }
    // Behind a WorkWindow of this window the user's Cancel comes in here.
    ui::PumpWork();
    return m_abort;
}

}  // namespace basetool
