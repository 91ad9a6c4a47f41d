#include "reader/prefs/editor_cfg_dlg.h"

#include <cstdlib>
#include <string>

#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "reader/prefs/main_window_refresh.h"
#include "reader/reading/reader_switches.h"

namespace reader {
namespace {

namespace ui = platform::ui;
using D = CEditorCfgDlg;
using core::ProfileSection;

constexpr int kTranslated[] = {D::kOk,
                               D::kCancel,
                               D::kHelp,
                               D::kAutoscroll,
                               D::kStructured,
                               D::kGoldedKeys,
                               D::kHideLeading,
                               D::kImmediateUpdate,
                               D::kColored,
                               D::kAltColored,
                               D::kLastAreaSelection,
                               D::kRepeatQuote,
                               D::kMultiSpace,
                               D::kNodelistPrefer,
                               D::kNetmailOrigin,
                               D::kClearTearline,
                               D::kAreaChangeFrame,
                               D::kFirstNonRead,
                               D::kLastRead,
                               D::kMaxUueLabel,
                               D::kEditorWidthLabel};
const ui::TemplateRegistration kRegistration{&CEditorCfgDlg::Template, kTranslated};

struct Switch
{
    int id;
    int section;
    const char* key;
    int default_value;
};
constexpr Switch kSwitches[] = {
    {D::kAutoscroll, ProfileSection::Editor, "Autoscroll", 1},
    {D::kStructured, ProfileSection::Editor, "StructDisplay", 0},
    {D::kGoldedKeys, ProfileSection::Editor, "GoldedComp", 1},
    {D::kHideLeading, ProfileSection::Editor, "HideLeading", 1},
    {D::kImmediateUpdate, ProfileSection::Editor, "ImmUpdate", 1},
    {D::kColored, ProfileSection::Editor, "Colored", 1},
    {D::kAltColored, ProfileSection::Editor, "AltColored", 1},
    {D::kClearTearline, ProfileSection::Editor, "ClearTearline", 0},
    {D::kNetmailOrigin, ProfileSection::Editor, "NetmailOrigin", 0},
    {D::kLastAreaSelection, ProfileSection::Common, "LastAreaSelection", 1},
    {D::kRepeatQuote, ProfileSection::Editor, "RepeatQuote", 1},
    {D::kMultiSpace, ProfileSection::Editor, "MultiSpace", 0},
    {D::kNodelistPrefer, ProfileSection::Editor, "NdlPrefer", 0},
};

constexpr int kDefaultUueLines = 340;
constexpr int kDefaultEditorWidth = 80;

}  // namespace

int NumberInRangeOr(std::string_view text, int low, int high, int fallback)
{
    const int value = std::atoi(std::string(text).c_str());
    return value < low || value > high ? fallback : value;
}

CEditorCfgDlg::CEditorCfgDlg() : Dialog(Template())
{
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CEditorCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (const Switch& s : kSwitches)
        SetCheck(s.id, core::ProfileGetInt(s.section, s.key, s.default_value) != 0 ? 1 : 0);
    const bool first = core::ProfileGetInt(ProfileSection::Editor, "FirstNonRead", 1) == 1;
    SetCheck(kFirstNonRead, first ? 1 : 0);
    SetCheck(kLastRead, first ? 0 : 1);
    SetText(kTearline, core::ProfileGetString(ProfileSection::Editor, "Tearline", ""));
    SetInt(kMaxUueLines, core::ProfileGetInt(ProfileSection::Editor, "MaxUueLines", kDefaultUueLines));
    SetInt(kEditorWidth, core::ProfileGetInt(ProfileSection::Editor, "EditorWidth", kDefaultEditorWidth));
    return true;
}

void CEditorCfgDlg::OnOK()
{
    for (const Switch& s : kSwitches)
        core::ProfileWriteInt(s.section, s.key, GetCheck(s.id) != 0 ? 1 : 0, false);
    core::ProfileWriteInt(ProfileSection::Editor, "FirstNonRead", GetCheck(kFirstNonRead) != 0 ? 1 : 0, false);
    core::ProfileWriteString(ProfileSection::Editor, "Tearline", Text(kTearline), false);
    core::ProfileWriteInt(ProfileSection::Editor, "MaxUueLines",
                          NumberInRangeOr(Text(kMaxUueLines), 10, 1000, kDefaultUueLines), false);
    core::ProfileWriteInt(ProfileSection::Editor, "EditorWidth",
                          NumberInRangeOr(Text(kEditorWidth), 20, 100, kDefaultEditorWidth), false);
    core::LoadEditorSettings();
    ReaderSwitches switches = CurrentReaderSwitches();
    switches.repeat_quote = GetCheck(kRepeatQuote) != 0;
    switches.multi_space = GetCheck(kMultiSpace) != 0;
    switches.nodelist_location = GetCheck(kNodelistPrefer) != 0;
    SetReaderSwitches(switches);
    RefreshMainWindowSwitches();
    EndDialog(ui::kIdOk);
}

}  // namespace reader
