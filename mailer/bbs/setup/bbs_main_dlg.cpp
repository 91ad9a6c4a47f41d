#include "mailer/bbs/setup/bbs_main_dlg.h"

#include <optional>

#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/lang/ui_language.h"
#include "core/sound/sound_events.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/setup/bbs_setup_lists.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CBbsMainDlg;

constexpr int kTranslated[] = {D::kSave,       D::kCancel,     D::kTestSound, D::kHelp,     D::kLanguageLabel,
                               D::kLevelLabel, D::kSoundLabel, D::kBrowse,    D::kMinimized};
const platform::ui::TemplateRegistration kRegistration{&CBbsMainDlg::Template, kTranslated};

}  // namespace

std::vector<std::string> BbsMainDialogItems(const std::string& language, const std::string& sound,
                                            const std::string& level)
{
    return {"", "", language, sound, level};
}

CBbsMainDlg::CBbsMainDlg() : Dialog(Template())
{
    On(kBrowse, ui::Notify::Clicked, [this] { OnBrowse(); });
    On(kTestSound, ui::Notify::Clicked, [this] { OnTestSound(); });
}

bool CBbsMainDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::WireHelp(*this, kHelp, kHelpTopic);
    BbsEnsureConfigFiles();
    core::CConfigList main;
    (void)main.LoadList(kBbsMainFile, 0);
    const auto item = [&main](int n) { return n < main.GetCount() ? main.GetAt(n) : std::string(); };
    SetText(kSound, item(3));
    ui::ComboBox languages(*this, kLanguage), levels(*this, kLevel);
    FillCombo(languages, BbsLanguageChoices());
    FillCombo(levels, BbsLevelChoices());
    // Whole items are compared: the default level item "10\t20" selects the first level.
    SelectExactOrFirst(languages, item(2));
    SelectExactOrFirst(levels, item(4));
    return true;
}

void CBbsMainDlg::OnOK()
{
    std::string language, level;
    ui::ComboBox languages(*this, kLanguage), levels(*this, kLevel);
    if (!SelectedText(languages, language) || !SelectedText(levels, level)) {
        ui::MessageBeep();
        return;
    }
    core::CConfigList main;
    for (const std::string& item : BbsMainDialogItems(language, Text(kSound), level))
        main.AddTail(item);
    (void)main.SaveList(kBbsMainFile, 0);
    EndDialog(ui::kIdOk);
}

void CBbsMainDlg::OnBrowse()
{
    ui::FileDialogRequest request;
    request.filter = core::LangText3("Klangdateien (*.wav)|*.wav||", "Sound Files (*.wav)|*.wav||",
                                     "Звуковые файлы (*.wav)|*.wav||");
    request.file_name = Text(kSound);
    if (const std::optional<std::string> path = ui::RunFileDialog(request, this))
        SetText(kSound, *path);
}

void CBbsMainDlg::OnTestSound()
{
    core::PlaySoundFile(Text(kSound));
}

}  // namespace mailer
