#include "core/setup/quick_setup_dlg.h"

#include <utility>

#include "core/address/address_resolution.h"
#include "core/catalog/show_message.h"
#include "core/config/config_list.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/dialogs/language_table.h"
#include "core/lang/ui_language.h"
#include "core/lines/modem_settings.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/field_checks.h"
#include "core/setup/quick_setup_rules.h"
#include "core/setup/station_code_pages.h"
#include "core/setup/station_identity.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace core {
namespace {

using Dlg = CQuickSetupDlg;

// The controls whose texts the language table holds, in its order.
constexpr int kTranslated[] = {
    Dlg::kLanguageLabel,
    Dlg::kPersonalFrame,
    Dlg::kFirstNameLabel,
    Dlg::kSecondNameLabel,
    Dlg::kSystemNameLabel,
    Dlg::kLocationLabel,
    Dlg::kTelephoneLabel,
    Dlg::kModemFrame,
    Dlg::kInitLabel,
    Dlg::kDialLabel,
    Dlg::kComPortLabel,
    Dlg::kBossFrame,
    Dlg::kBossSystemNameLabel,
    Dlg::kBossSysopLabel,
    Dlg::kBossAddressLabel,
    Dlg::kBossPhoneLabel,
    Dlg::kPointLabel,
    Dlg::kPasswordLabel,
    Dlg::kPackerLabel,
    Dlg::kOk,
    Dlg::kCancel,
    Dlg::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CQuickSetupDlg::Template, kTranslated};

constexpr const char* kPackerItems[] = {"PKZIP", "RAR", "ARJ", "LHARC"};
constexpr int kComPorts = 8;
constexpr int kDefaultComItem = 1;  // COM2

// The fields OK requires, in the order it checks them, with their names in the message.
struct RequiredField
{
    int control;
    const char* english;
    const char* russian;
    bool may_be_empty;
};
constexpr RequiredField kRequired[] = {
    {Dlg::kFirstName, "First Name", "Ваше имя", false},
    {Dlg::kSecondName, "Second Name", "Ваша фамилия", false},
    {Dlg::kSystemName, "Your System Name", "Название Вашей станции", false},
    {Dlg::kDialCommand, "Dial command", "Команда набора", false},
    {Dlg::kBossSystemName, "Boss System Name", "Название станции Босса", false},
    {Dlg::kBossSysop, "Boss Name", "Имя и фамилия босса", false},
    {Dlg::kBossAddress, "Boss address", "Fido-адрес босса", false},
    {Dlg::kBossPhone, "Boss Phone number", "Телефон босса", false},
    {Dlg::kPoint, "Your pointnumber", "Ваш поинт-номер", false},
    {Dlg::kPassword, "", "", true},
};

// The work folders in the order they are made, with their keys.
struct WorkFolder
{
    const char* name;
    const char* key;
};
constexpr WorkFolder kWorkFolders[] = {
    {"Util", "UtilPath"},       {"Outbound", "OutboundPath"}, {"Nodelist", "NodelistPath"}, {"Msgbase", "MsgBasePath"},
    {"Inbound", "InboundPath"}, {"Multimed", "MultimedPath"}, {"Ticbasic", "TicbasicPath"},
};

}  // namespace

CQuickSetupDlg::CQuickSetupDlg(std::string data_directory)
    : Dialog(Template()), m_data_directory(std::move(data_directory))
{
    using platform::ui::Notify;
    On(kLanguage, Notify::SelChange,
       [this] { SelectLanguage(LanguageOfComboItem(platform::ui::ComboBox(*this, kLanguage).CurSel())); });
    On(kBossAddress, Notify::KillFocus, [this] {
        // A word about a bad address, but the user may go on typing elsewhere; an empty field waits for OK.
        if (!Trimmed(Text(kBossAddress)).empty())
            (void)CheckAddressText(Text(kBossAddress));
    });
    On(kPoint, Notify::KillFocus, [this] { SetText(kPoint, CompletePointAddress(Text(kBossAddress), Text(kPoint))); });
    WireHelp(*this, kHelp, kHelpContext);
}

bool CQuickSetupDlg::OnInitDialog()
{
    platform::ui::ComboBox language(*this, kLanguage);
    for (const char* item : kQuickSetupLanguageItems)
        language.AddString(item);
    platform::ui::ComboBox com(*this, kComPort);
    for (int n = 1; n <= kComPorts; ++n)
        com.AddString("COM" + std::to_string(n));
    com.SetCurSel(kDefaultComItem);
    platform::ui::ComboBox packer(*this, kPacker);
    for (const char* item : kPackerItems)
        packer.AddString(item);
    packer.SetCurSel(0);

    m_pages_follow_language = !HasCodePageSetting();
    SelectLanguage(LanguageForCountry(platform::win::CountryCode()));

    SetText(kFirstName, ProfileGetString(ProfileSection::Common, "FirstName", ""));
    SetText(kSecondName, ProfileGetString(ProfileSection::Common, "SecondName", ""));
    SetText(kSystemName, ProfileGetString(ProfileSection::Common, "SystemName", ""));
    SetText(kLocation, ProfileGetString(ProfileSection::Common, "Location", ""));
    SetText(kTelephone, ProfileGetString(ProfileSection::Common, "Telephone", ""));
    SetText(kInitString, "ATZ");
    SetText(kDialCommand, "ATDP");
    return true;
}

void CQuickSetupDlg::SelectLanguage(int ui_language)
{
    if (m_pages_follow_language)
        FollowLanguagePages(ui_language);
    SetUiLanguage(ui_language);
    LoadLanguageTable(ui_language);
    platform::ui::ComboBox(*this, kLanguage).SetCurSel(LanguageComboItem(ui_language));
    ApplyTexts();
}

void CQuickSetupDlg::FollowLanguagePages(int ui_language)
{
    namespace pw = platform::win;
    const pw::CodePagePair old = pw::CurrentCodePages();
    const pw::CodePagePair pair = CodePagesForLanguage(ui_language);
    if (old.ansi == pair.ansi && old.oem == pair.oem)
        return;
    // A data directory the language's page cannot spell keeps the pages it was started with.
    if (!ChangeStationCodePages(pair))
        return;
    // What was typed so far keeps its characters where the new page has them.
    const auto respelt = [&](std::string_view text) { return pw::FromUtf8(pw::ToUtf8(text, old.ansi), pair.ansi); };
    for (const auto& control : Template().controls)
        if (control.kind == platform::ui::Kind::Edit)
            SetText(control.id, respelt(Text(control.id)));
    m_data_directory = respelt(m_data_directory);
}

void CQuickSetupDlg::ApplyTexts()
{
    // Back to the template's English texts first: translating to English changes nothing by itself.
    SetCaption(Template().caption);
    for (const auto& control : Template().controls)
        for (const int id : kTranslated)
            if (control.id == id)
                SetText(id, control.text);
    TranslateDialog(*this, Key(), kTranslated);
}

bool CQuickSetupDlg::CheckFields()
{
    for (const RequiredField& f : kRequired)
        if (!RequireField(*this, f.control, LangText2(f.english, f.russian), f.may_be_empty))
            return false;
    if (!CheckAddressText(Text(kBossAddress))) {
        SetFocus(kBossAddress);
        return false;
    }
    if (!CheckAddressText(Text(kPoint))) {
        SetFocus(kPoint);
        return false;
    }
    return true;
}

void CQuickSetupDlg::WriteFolders()
{
    ProfileWriteString(ProfileSection::Common, "BasePath", m_data_directory, false);
    for (const WorkFolder& folder : kWorkFolders) {
        const std::string path = MakePath(m_data_directory, folder.name);
        (void)platform::win::CreateDirectoryPath(path);
        ProfileWriteString(ProfileSection::Common, folder.key, path, false);
    }
    LoadBasePaths(m_data_directory);
}

void CQuickSetupDlg::OnOK()
{
    const int language_item = platform::ui::ComboBox(*this, kLanguage).CurSel();
    ProfileWriteString(ProfileSection::Common, "Language",
                       kQuickSetupLanguageItems[LanguageComboItem(LanguageOfComboItem(language_item))], false);
    if (!CheckFields())
        return;

    SetUserNames(Text(kFirstName), Text(kSecondName));
    if (Trimmed(m_data_directory).empty()) {
        (void)ShowMessage("E_BASESFA");
        return;
    }
    WriteCodePageSetting(platform::win::CurrentCodePages());
    WriteFolders();

    const UserNames names = CurrentUserNames();
    ProfileWriteString(ProfileSection::Common, "FirstName", names.first, false);
    ProfileWriteString(ProfileSection::Common, "SecondName", names.last, false);
    ProfileWriteString(ProfileSection::Common, "SystemName", Trimmed(Text(kSystemName)), false);
    ProfileWriteString(ProfileSection::Common, "Location", Trimmed(Text(kLocation)), false);
    ProfileWriteString(ProfileSection::Common, "Telephone", Trimmed(Text(kTelephone)), false);

    FirstBoss boss;
    boss.system_name = Text(kBossSystemName);
    boss.address = Text(kBossAddress);
    boss.phone = Text(kBossPhone);
    boss.sysop = Text(kBossSysop);
    boss.point_address = Text(kPoint);
    boss.password = Text(kPassword);
    boss.packer = platform::ui::ComboBox(*this, kPacker).Text(platform::ui::ComboBox(*this, kPacker).CurSel());
    ProfileWriteString(ProfileSection::Bosses, "Boss0", FirstBossValue(boss), false);
    std::vector<std::string> lines;
    LoadBossList(lines);
    CConfigList bosses;
    bosses.Assign(std::move(lines));
    SetBossList(bosses);

    const ModemSettings modem =
        QuickSetupModem(platform::ui::ComboBox(*this, kComPort).CurSel(), Text(kInitString), Text(kDialCommand));
    if (SaveModemConfig(0, modem) != ModemSaveResult::Saved)
        (void)ShowMessage("E_CANTSAVMOD");
    SetSharedModemSettings(modem);
    EndDialog(platform::ui::kIdOk);
}

}  // namespace core
