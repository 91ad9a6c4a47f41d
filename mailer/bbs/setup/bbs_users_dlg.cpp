#include "mailer/bbs/setup/bbs_users_dlg.h"

#include <cstdio>
#include <cstdlib>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_user.h"
#include "mailer/bbs/setup/bbs_setup_lists.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CBbsUsersDlg;

constexpr int kTranslated[] = {D::kListLabel,     D::kAdd,         D::kSet,        D::kDelete,
                               D::kHelp,          D::kCancel,      D::kSave,       D::kNameLabel,
                               D::kPasswordLabel, D::kStreetLabel, D::kTownLabel,  D::kTelephoneLabel,
                               D::kModemLabel,    D::kLinesLabel,  D::kAnsi,       D::kGroupsLabel,
                               D::kMinutesLabel,  D::kMinutesUnit, D::kLevelLabel, D::kLanguageLabel};
const platform::ui::TemplateRegistration kRegistration{&CBbsUsersDlg::Template, kTranslated};

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    return out;
}

// The checksum of a password as the BBS computes it of what a caller types: OEM text, upper-cased.
std::string PasswordField(const BbsUserFields& f)
{
    if (!f.password_changed)
        return f.password;
    const pw::CodePage oem = pw::CurrentCodePages().oem;
    char text[16];
    std::snprintf(text, sizeof text, "%08x",
                  static_cast<unsigned>(BbsPasswordCrc(pw::UpperCase(pw::AnsiToOem(f.password), oem))));
    return text;
}

}  // namespace

std::string BbsUserDialogLine(const BbsUserFields& f, const std::string& today)
{
    const int seconds = std::atoi(f.minutes.c_str()) * 60;
    std::string line;
    for (const std::string* text :
         {&f.name, &f.language, &f.level, &f.groups, &f.street, &f.town, &f.telephone, &f.modem, &f.lines_per_page})
        line += *text + "\t";
    line += std::string(f.ansi ? "1" : "0") + "\t" + PasswordField(f) + "\t" + std::to_string(seconds) + "\t" +
            (f.time_changed ? today : f.date) + "\t\t\t\t";
    return line;
}

BbsUserFields BbsUserFieldsOfLine(std::string_view line)
{
    BbsUserFields f;
    f.name = Field(line, 0);
    f.language = Field(line, 1);
    f.level = Field(line, 2);
    f.groups = Field(line, 3);
    f.street = Field(line, 4);
    f.town = Field(line, 5);
    f.telephone = Field(line, 6);
    f.modem = Field(line, 7);
    f.lines_per_page = Field(line, 8);
    f.ansi = Field(line, 9) == "1";
    f.password = Field(line, 10);
    f.minutes = std::to_string(core::GetFieldInt(line, 11) / 60);
    f.date = Field(line, 12);
    return f;
}

CBbsUsersDlg::CBbsUsersDlg() : Dialog(Template())
{
    On(kList, ui::Notify::SelChange, [this] { ShowUser(ui::ListBox(*this, kList).CurSel()); });
    On(kPassword, ui::Notify::Changed, [this] { m_password_changed = m_password_changed || !m_showing; });
    On(kMinutes, ui::Notify::Changed, [this] { m_time_changed = m_time_changed || !m_showing; });
    On(kAdd, ui::Notify::Clicked, [this] { OnAdd(); });
    On(kSet, ui::Notify::Clicked, [this] { OnSet(); });
    On(kDelete, ui::Notify::Clicked, [this] { OnDelete(); });
}

bool CBbsUsersDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    core::WireHelp(*this, kHelp, kHelpTopic);
    ui::ListBox(*this, kList).SetTabStops({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200});
    ui::ComboBox levels(*this, kLevel), languages(*this, kLanguage);
    FillCombo(levels, BbsLevelChoices());
    FillCombo(languages, BbsLanguageChoices());
    core::CConfigList users;
    (void)users.LoadList(kBbsUserFile, 1);
    FillList(SortedByField(users.Items(), 0), 0);
    return true;
}

void CBbsUsersDlg::OnOK()
{
    (void)SaveListLines(*this, kList, kBbsUserFile, -1);
    EndDialog(ui::kIdOk);
}

void CBbsUsersDlg::FillList(const std::vector<std::string>& lines, int select)
{
    ShowUser(RefillList(*this, kList, lines, select));
}

void CBbsUsersDlg::ShowUser(int index)
{
    const BbsUserFields f = index < 0 ? BbsUserFields{} : BbsUserFieldsOfLine(ui::ListBox(*this, kList).Text(index));
    m_showing = true;
    SetText(kName, f.name);
    SetText(kPassword, f.password);
    SetText(kStreet, f.street);
    SetText(kTown, f.town);
    SetText(kTelephone, f.telephone);
    SetText(kModem, f.modem);
    SetText(kLinesPerPage, f.lines_per_page);
    SetText(kGroups, f.groups);
    SetText(kMinutes, index < 0 ? std::string() : f.minutes);
    SetCheck(kAnsi, f.ansi ? 1 : 0);
    ui::ComboBox levels(*this, kLevel), languages(*this, kLanguage);
    SelectExactOrFirst(levels, f.level);
    SelectExactOrFirst(languages, f.language);
    m_showing = false;
    m_date = f.date;
    m_password_changed = false;
    m_time_changed = false;
}

std::optional<std::string> CBbsUsersDlg::BuildLine()
{
    BbsUserFields f;
    ui::ComboBox levels(*this, kLevel), languages(*this, kLanguage);
    if (!SelectedText(levels, f.level) || !SelectedText(languages, f.language)) {
        ui::MessageBeep();
        return std::nullopt;
    }
    f.name = Text(kName);
    f.password = Text(kPassword);
    f.street = Text(kStreet);
    f.town = Text(kTown);
    f.telephone = Text(kTelephone);
    f.modem = Text(kModem);
    f.lines_per_page = Text(kLinesPerPage);
    f.groups = Text(kGroups);
    f.minutes = Text(kMinutes);
    f.ansi = GetCheck(kAnsi) != 0;
    f.date = m_date;
    f.password_changed = m_password_changed;
    f.time_changed = m_time_changed;
    return BbsUserDialogLine(f, BbsDateText(pw::NowSeconds()));
}

void CBbsUsersDlg::OnAdd()
{
    const std::optional<std::string> line = BuildLine();
    if (!line)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines.push_back(*line);
    FillList(lines, static_cast<int>(lines.size()) - 1);
}

void CBbsUsersDlg::OnSet()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0) {
        ui::MessageBeep();
        return;
    }
    const std::optional<std::string> line = BuildLine();
    if (!line)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines[static_cast<std::size_t>(index)] = *line;
    FillList(lines, index);
}

void CBbsUsersDlg::OnDelete()
{
    const int index = ui::ListBox(*this, kList).CurSel();
    if (index < 0)
        return;
    std::vector<std::string> lines = ListLines(*this, kList);
    lines.erase(lines.begin() + index);
    FillList(lines, index > 0 ? index - 1 : 0);
}

}  // namespace mailer
