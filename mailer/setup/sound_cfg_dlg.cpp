#include "mailer/setup/sound_cfg_dlg.h"

#include <algorithm>

#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/sound/sound_events.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/list_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CSoundCfgDlg;

constexpr int kTranslated[] = {D::kFileLabel, D::kSet, D::kTest, D::kStop, D::kDefault, D::kSave, D::kCancel, D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CSoundCfgDlg::Template, kTranslated};

constexpr const char* kSoundFilter = "Sound Files (*.wav)|*.wav||";

std::string Field(std::string_view line, int n)
{
    std::string field;
    (void)core::GetField(line, n, field);
    return field;
}

void SortByEvent(core::CConfigList& list)
{
    std::vector<std::string> lines = list.Items();
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return platform::win::CompareNoCaseAnsi(Field(a, 0), Field(b, 0)) < 0;
    });
    list.Assign(std::move(lines));
}

}  // namespace

std::string SoundEventLine(std::string_view event, std::string_view file)
{
    return std::string(event) + '\t' + (file.empty() ? std::string("NONE") : std::string(file));
}

CSoundCfgDlg::CSoundCfgDlg() : Dialog(Template())
{
    On(kEvents, ui::Notify::SelChange, [this] { OnSelect(); });
    On(kPick, ui::Notify::Clicked, [this] { OnPick(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kTest, ui::Notify::Clicked, [this] { core::PlaySoundFile(Text(kFile)); });
    On(kStop, ui::Notify::Clicked, [] { core::StopSound(); });
    On(kDefault, ui::Notify::Clicked, [this] {
        core::LoadSoundEvents(core::SoundEventTable(), true);
        FillList(0);
    });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CSoundCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    ui::ListBox(*this, kEvents).SetTabStops({100, 300});
    FillList(0);
    return true;
}

void CSoundCfgDlg::OnOK()
{
    core::SaveSoundEvents(core::SoundEventTable());
    EndDialog(kSave);
}

void CSoundCfgDlg::OnCancel()
{
    core::LoadSoundEvents(core::SoundEventTable(), false);
    EndDialog(kCancel);
}

void CSoundCfgDlg::FillList(int select)
{
    core::CConfigList& table = core::SoundEventTable();
    SortByEvent(table);
    ui::ListBox list(*this, kEvents);
    list.ResetContent();
    for (const std::string& line : table)
        list.AddString(line);
    list.SetCurSel(select < list.Count() ? select : -1);
    OnSelect();
}

void CSoundCfgDlg::OnSelect()
{
    const int index = ui::ListBox(*this, kEvents).CurSel();
    SetText(kFile, index < 0 ? std::string() : Field(core::SoundEventTable().GetAt(index), 1));
}

void CSoundCfgDlg::OnPick()
{
    ui::FileDialogRequest request;
    request.filter = kSoundFilter;
    request.file_name = Text(kFile);
    if (const auto path = ui::RunFileDialog(request, this))
        SetText(kFile, *path);
}

void CSoundCfgDlg::OnSet()
{
    const int index = ui::ListBox(*this, kEvents).CurSel();
    core::CConfigList& table = core::SoundEventTable();
    if (index < 0 || index >= table.GetCount())
        return;
    table.SetItem(index, SoundEventLine(Field(table.GetAt(index), 0), Text(kFile)));
    FillList(index);
}

}  // namespace mailer
