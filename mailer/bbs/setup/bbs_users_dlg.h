#pragma once
// CBbsUsersDlg: "BBS User Setup", the users of the BBS (`bbsuser.cfg`). The list shows one user per row, sorted
// by name; the fields below edit one: name, password, address, telephones, lines per page, groups, the time
// left today, the level (one of `bbsgrps.cfg`), the language (a section of the language texts) and the ANSI
// colours. Save writes the file, Cancel leaves it as it was.

#include <ctime>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"

namespace mailer {

// The fields of a user as the dialog shows them (ANSI texts).
struct BbsUserFields
{
    std::string name;
    std::string language;
    std::string level;
    std::string groups;
    std::string street;
    std::string town;
    std::string telephone;
    std::string modem;
    std::string lines_per_page;
    bool ansi = false;
    std::string password;  // the stored checksum text, or a new password with `password_changed`
    std::string minutes;   // time left today
    std::string date;      // of the record as it was read
    bool password_changed = false;
    bool time_changed = false;
};

// The user line with 16 fields. A new password is upper-cased, as the BBS upper-cases what a caller types,
// and stored as "%08x" of its checksum (an empty one as no password); else the password text stands as it is.
// A changed time is stored with today's date, so that it holds for the rest of the day.
std::string BbsUserDialogLine(const BbsUserFields& fields, const std::string& today);
// The fields of a stored line (the time in whole minutes).
BbsUserFields BbsUserFieldsOfLine(std::string_view line);

class CBbsUsersDlg : public platform::ui::Dialog
{
public:
    enum : int {
        kSave = 1,
        kCancel = 2,
        kHelp = 9,
        kList = 1002,
        kAdd = 1046,
        kDelete = 1047,
        kSet = 1055,
        kTelephone = 1081,
        kModem = 1082,
        kLinesPerPage = 1083,
        kGroups = 1084,
        kMinutes = 1085,
        kName = 1322,
        kPassword = 1434,
        kLanguage = 1514,
        kAnsi = 1518,
        kStreet = 1519,
        kTown = 1520,
        kLevel = 1522,
        kListLabel = 1242,
        kNameLabel = 1251,
        kPasswordLabel = 1252,
        kStreetLabel = 1254,
        kTownLabel = 1255,
        kTelephoneLabel = 1256,
        kModemLabel = 1257,
        kLinesLabel = 1258,
        kGroupsLabel = 1260,
        kMinutesLabel = 1261,
        kMinutesUnit = 1262,
        kLevelLabel = 1521,
        kLanguageLabel = 1527,
    };
    static constexpr const char* kDialogKey = "IDD_BBS_USERS";
    static constexpr int kHelpTopic = 84;

    CBbsUsersDlg();
    static const platform::ui::DialogTemplate& Template();

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FillList(const std::vector<std::string>& lines, int select);
    void ShowUser(int index);
    std::optional<std::string> BuildLine();
    void OnAdd();
    void OnSet();
    void OnDelete();

    std::string m_date;  // of the user shown
    bool m_password_changed = false;
    bool m_time_changed = false;
    bool m_showing = false;
};

}  // namespace mailer
