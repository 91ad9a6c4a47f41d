#include "mailer/fax/fax_cfg_dlg.h"

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/text/text_trim.h"
#include "mailer/fax/fax_settings.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CFaxCfgDlg;

constexpr int kTranslated[] = {D::kViewerLabel,  D::kBaseLabel, D::kPageViewerLabel, D::kConversionFrame,
                               D::kNoConversion, D::kKeepRaw,   D::kFallBack,        D::kSave,
                               D::kCancel,       D::kHelp};
const platform::ui::TemplateRegistration kRegistration{&CFaxCfgDlg::Template, kTranslated};

constexpr int kViewerLine = 0;
constexpr int kBaseFolderLine = 3;
constexpr int kPageViewerLine = 4;
// A base folder shorter than this is no folder the user meant.
constexpr std::size_t kShortestBaseFolder = 2;

}  // namespace

core::CConfigList FaxSettingsFromFields(const core::CConfigList& old, const std::string& viewer,
                                        const std::string& base_folder, const std::string& page_viewer,
                                        bool no_conversion, bool keep_raw, bool fall_back)
{
    core::CConfigList list = old;
    list.RemoveAll();
    list.AddTail(core::Trimmed(viewer));
    list.AddTail("-");
    list.AddTail("-");
    list.AddTail(core::Trimmed(base_folder));
    list.AddTail(core::Trimmed(page_viewer));
    list.INT3 = keep_raw ? 1 : 0;
    list.INT4 = no_conversion ? 1 : 0;
    list.INT1 = fall_back ? 1 : 0;
    return list;
}

CFaxCfgDlg::CFaxCfgDlg() : Dialog(Template())
{
    On(kPickViewer, ui::Notify::Clicked, [this] { PickProgram(kViewer); });
    On(kPickPageViewer, ui::Notify::Clicked, [this] { PickProgram(kPageViewer); });
    On(kPickBaseFolder, ui::Notify::Clicked, [this] { PickFolder(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CFaxCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    const core::CConfigList settings = FaxSettingsCopy();
    SetText(kViewer, settings.GetAt(kViewerLine));
    SetText(kBaseFolder, settings.GetAt(kBaseFolderLine));
    SetText(kPageViewer, settings.GetAt(kPageViewerLine));
    SetCheck(kNoConversion, settings.INT4 == 1 ? 1 : 0);
    SetCheck(kKeepRaw, settings.INT3 == 1 ? 1 : 0);
    SetCheck(kFallBack, settings.INT1 == 1 ? 1 : 0);
    return true;
}

void CFaxCfgDlg::PickProgram(int edit)
{
    ui::FileDialogRequest request;
    request.filter = "All Files (*.*)|*.*||";
    if (const auto path = ui::RunFileDialog(request, this))
        SetText(edit, *path);
}

void CFaxCfgDlg::PickFolder()
{
    if (const auto folder = ui::ChooseFolderDialog("", this, Text(kBaseFolder)))
        SetText(kBaseFolder, *folder);
}

void CFaxCfgDlg::OnOK()
{
    const core::CConfigList list =
        FaxSettingsFromFields(FaxSettingsCopy(), Text(kViewer), Text(kBaseFolder), Text(kPageViewer),
                              GetCheck(kNoConversion) == 1, GetCheck(kKeepRaw) == 1, GetCheck(kFallBack) == 1);
    if (list.GetAt(kBaseFolderLine).size() < kShortestBaseFolder)
        (void)core::ShowMessage("W_NOFBPDEF");
    else
        (void)platform::win::CreateDirectoryPath(FaxBaseFolder(list));
    core::CConfigList saved = list;
    (void)saved.SaveList(kFaxSettingsFile, 0);
    SetFaxSettings(saved);
    EndDialog(kSave);
}

void CFaxCfgDlg::OnCancel()
{
    LoadFaxSettings();
    EndDialog(kCancel);
}

}  // namespace mailer
