#include "reader/prefs/others_cfg_dlg.h"

#include <string>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/language_setting.h"
#include "core/lang/ui_language.h"
#include "core/settings/profile_settings.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/prefs/main_window_refresh.h"
#include "reader/reading/reader_switches.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = COthersCfgDlg;
using core::ProfileSection;

constexpr int kTranslated[] = {
    D::kOk,           D::kCancel,        D::kHelp,         D::kLanguageFrame, D::kEnglish,
    D::kGerman,       D::kRussian,       D::kTosserStart,  D::kRescanStart,   D::kEnableEvents,
    D::kDontGenInfo,  D::kNoDetSearch,   D::kGlobalASave,  D::kPurgeScanned,  D::kDontGenREs,
    D::kPackOutbound, D::kNoInfoNewArea, D::kNoTooltips,   D::kNoTics,        D::kBlinkScrollLock,
    D::kFilterREs,    D::kAkaRoute,      D::kNoNlReminder, D::kHideCmdWin,    D::kConvertLatin};
const ui::TemplateRegistration kRegistration{&COthersCfgDlg::Template, kTranslated};

struct Switch
{
    int id;
    const char* key;
    int default_value;
};
constexpr Switch kSwitches[] = {
    {D::kTosserStart, "TosserStart", 1},
    {D::kRescanStart, "RescanStart", 1},
    {D::kEnableEvents, "EnableEvents", 1},
    {D::kDontGenInfo, "DontGenInfo", 0},
    {D::kNoDetSearch, "NoDetSearch", 0},
    {D::kGlobalASave, "GlobalASave", 1},
    {D::kPurgeScanned, "PurgeScanned", 0},
    {D::kDontGenREs, "DontGenREs", 0},
    {D::kPackOutbound, "PackOutbound", 1},
    {D::kNoInfoNewArea, "NoInfoNewArea", 0},
    {D::kNoTooltips, "NoTooltips", 0},
    {D::kNoTics, "NoTics", 0},
    {D::kBlinkScrollLock, "NoBlinkScrollLock", 0},
    {D::kFilterREs, "FilterREs", 0},
    {D::kAkaRoute, "AKARoute", 0},
    {D::kNoNlReminder, "NoNLReminder", 0},
    {D::kHideCmdWin, "HideCmdWin", 0},
    {D::kConvertLatin, "ConvertLatin", 0},
};

struct Language
{
    int id;
    const char* value;
};
constexpr Language kLanguages[] = {{D::kEnglish, "English"}, {D::kGerman, "German"}, {D::kRussian, "Russian"}};

}  // namespace

COthersCfgDlg::COthersCfgDlg() : Dialog(Template())
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool COthersCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    const std::string language = core::ProfileGetString(ProfileSection::Common, "Language", "English");
    for (const Language& l : kLanguages)
        SetCheck(l.id, language == l.value ? 1 : 0);  // exactly, case included
    for (const Switch& s : kSwitches)
        SetCheck(s.id, core::ProfileGetInt(ProfileSection::Common, s.key, s.default_value) != 0 ? 1 : 0);
    // The Latin-1 conversion belongs to the German UI only.
    const bool german = core::UiLanguage() == core::kLangGerman;
    if (!german)
        SetCheck(kConvertLatin, 0);
    Show(kConvertLatin, german);
    return true;
}

void COthersCfgDlg::OnOK()
{
    std::string language;
    for (const Language& l : kLanguages)
        if (GetCheck(l.id) != 0)
            language = l.value;
    core::ProfileWriteString(ProfileSection::Common, "Language", language, false);
    for (const Switch& s : kSwitches)
        core::ProfileWriteInt(ProfileSection::Common, s.key, GetCheck(s.id) != 0 ? 1 : 0, false);
    EnableMainWindowToolTips(GetCheck(kNoTooltips) == 0);
    ReaderSwitches switches = CurrentReaderSwitches();
    switches.blink_scroll_lock = GetCheck(kBlinkScrollLock) != 0;
    SetReaderSwitches(switches);
    core::LoadLanguageSetting();
    core::RelocalizeWindows();
    EndDialog(ui::kIdOk);
}

}  // namespace reader
