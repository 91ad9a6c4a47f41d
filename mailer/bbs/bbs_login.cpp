#include "mailer/bbs/bbs_login.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/logs/mailer_log.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_language.h"
#include "mailer/bbs/bbs_show_file.h"
#include "mailer/bbs/bbs_user.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kNameLength = 30;
constexpr std::size_t kPasswordLength = 16;
constexpr std::size_t kAddressLength = 40;
constexpr std::size_t kPhoneLength = 20;
constexpr std::size_t kLinesLength = 2;
constexpr int kDefaultLinesPerPage = 24;

std::string Today(BbsTerminal& t)
{
    return BbsDateText(t.Clock().Now());
}

// A question on a new line, then its input.
bool Ask(BbsTerminal& t, const char* key, std::string& text, std::size_t length, const BbsInputOptions& options)
{
    t.NewLines(1);
    (void)t.Output(BbsText(t, key));
    return BbsInputLine(t, text, length, options) != 0;
}

bool AskWords(BbsTerminal& t, const char* key, std::string& text, std::size_t length)
{
    BbsInputOptions o;
    o.capitalise = true;
    return Ask(t, key, text, length, o);
}

bool AskDigits(BbsTerminal& t, const char* key, std::string& text, std::size_t length)
{
    BbsInputOptions o;
    o.digits_only = true;
    return Ask(t, key, text, length, o);
}

bool AskSecret(BbsTerminal& t, const char* key, std::string& text)
{
    BbsInputOptions o;
    o.echo_star = true;
    o.upper_case = true;
    text.clear();
    return Ask(t, key, text, kPasswordLength, o);
}

bool YesNo(BbsTerminal& t, const char* key)
{
    t.NewLines(1);
    (void)t.Output(BbsText(t, key));
    return BbsAskYesNo(t) != 0;
}

std::string Ansi(std::string_view english, std::string_view russian)
{
    return core::LangText2(english, russian);
}

void ClearUser(BbsSessionUser& user)
{
    user = BbsSessionUser{};
}

// The stored user of that name, without regard to case; false when there is none.
bool FindUser(std::string_view full_name, std::string& line)
{
    core::CConfigList users;
    (void)users.LoadList(kBbsUserFile, 0);
    for (const std::string& item : users) {
        if (pw::EqualsNoCase(core::GetLineTag(item), full_name, pw::CurrentCodePages().oem)) {
            line = item;
            return true;
        }
    }
    return false;
}

int LevelSeconds(int level, int current)
{
    core::CConfigList levels;
    (void)levels.LoadList(kBbsLevelFile, 0);
    return BbsDailySeconds(levels, level, current);
}

void StartScreen(BbsTerminal& t)
{
    t.State().language = pw::UpperAnsi(LoadBbsMainSettings().start_language);
    BbsShowFile(t, "logo");
    (void)t.Raw("\n\n\r" + core::GetVersionText(0) + " BBS", BbsMode::Both);
    (void)t.OutputAnsi("\n\r" + Ansi("A FidoNet point station's own board", "Станция FidoNet и её BBS"));
    (void)t.OutputAnsi(Ansi("\n\rBBS Startup...", "\n\rЗапуск BBS..."));
}

}  // namespace

std::string BbsFormat(std::string_view format, std::initializer_list<core::CatalogArg> args)
{
    const std::vector<core::CatalogArg> list(args);
    return core::FormatCatalogText(format, list).value_or(std::string(format));
}

int BbsAskLanguage(BbsTerminal& t)
{
    std::vector<std::string> languages;
    if (!BbsListLanguages(languages)) {
        (void)t.Output("\n\n\r>>> Language File not found, disconnecting...\n\n\r");
        t.Clock().Pause(2000);
        return 0;
    }
    (void)t.Output("\n\r");
    (void)t.Output(BbsText(t, "ASKLANGUAGE") + "\r\n\n");
    for (std::size_t i = 0; i < languages.size(); ++i)
        (void)t.Output("^[F2" + std::to_string(i + 1) + "^[FF " + languages[i] + "\n\r");
    (void)t.Output("\n\r");
    while (!t.Aborted()) {
        t.NewLines(1);
        (void)t.Raw(std::string(70, '\b') + std::string(70, ' ') + std::string(70, '\b'), BbsMode::Both);
        (void)t.Output(BbsText(t, "ASKLANGUAGE"));
        std::string answer;
        BbsInputOptions digits;
        digits.digits_only = true;
        if (!BbsInputLine(t, answer, 2, digits))
            return 0;
        const int n = std::atoi(answer.c_str());
        if (n >= 1 && n <= static_cast<int>(languages.size())) {
            t.State().language = languages[static_cast<std::size_t>(n - 1)];
            t.State().user.language = t.State().language;
            return 1;
        }
    }
    return 0;
}

bool BbsAskAddress(BbsTerminal& t)
{
    BbsSessionUser& u = t.State().user;
    return AskWords(t, "ASKSTREET", u.street, kAddressLength) && AskWords(t, "ASKTOWN", u.town, kAddressLength);
}

bool BbsAskTelephone(BbsTerminal& t)
{
    BbsSessionUser& u = t.State().user;
    return AskDigits(t, "ASKTEL", u.telephone, kPhoneLength) && AskDigits(t, "ASKMODEM", u.modem, kPhoneLength);
}

bool BbsAskAnsi(BbsTerminal& t)
{
    const bool on = YesNo(t, "ASKANSI");
    if (t.Aborted())
        return false;
    t.State().user.ansi = on;
    t.State().ansi = on;
    return true;
}

bool BbsAskLinesPerPage(BbsTerminal& t)
{
    BbsSessionUser& u = t.State().user;
    std::string text = std::to_string(u.lines_per_page > 0 ? u.lines_per_page : kDefaultLinesPerPage);
    if (!AskDigits(t, "ASKLPS", text, kLinesLength))
        return false;
    const int lines = std::atoi(text.c_str());
    u.lines_per_page = lines > 0 ? lines : kDefaultLinesPerPage;
    return true;
}

bool BbsAskPassword(BbsTerminal& t)
{
    while (!t.Aborted()) {
        std::string first, second;
        if (!AskSecret(t, "ASKPWD", first) || !AskSecret(t, "ASKPWDAGAIN", second))
            return false;
        if (first != second) {
            t.NewLines(1);
            (void)t.Output(BbsText(t, "PWDMISMATCH"));
            continue;
        }
        if (first.empty()) {
            const bool accept = YesNo(t, "ASKEMPTYPWD");
            if (t.Aborted())
                return false;
            if (!accept)
                continue;
        }
        t.State().user.password_crc = first.empty() ? 0 : BbsPasswordCrc(first);
        return true;
    }
    return false;
}

int BbsRegisterUser(BbsTerminal& t)
{
    BbsSessionUser& u = t.State().user;
    BbsShowFile(t, "NEWUSER");
    if (t.Aborted() || !BbsAskLanguage(t))
        return 0;
    if (!BbsAskAnsi(t) || !BbsAskAddress(t) || !BbsAskTelephone(t))
        return 0;
    u.lines_per_page = kDefaultLinesPerPage;
    if (!BbsAskLinesPerPage(t) || !BbsAskPassword(t))
        return 0;
    const BbsMainSettings main = LoadBbsMainSettings();
    u.level = main.new_user_level;
    u.groups = main.new_user_groups;
    core::CConfigList users;
    (void)users.LoadList(kBbsUserFile, 0);
    users.AddTail(FormatBbsUserRecord(u, Today(t)));
    (void)users.SaveList(kBbsUserFile, 0);
    return 1;
}

int BbsLogin(BbsTerminal& t)
{
    BbsSessionState& s = t.State();
    StartScreen(t);
    const std::int64_t started = t.Clock().NowMs() / 1000;
    while (!t.Aborted()) {
        // One time budget for the whole login phase of the call.
        ClearUser(s.user);
        s.user.seconds_left = kBbsLoginSeconds - static_cast<int>(t.Clock().NowMs() / 1000 - started);
        t.NewLines(1);
        (void)t.Output(BbsText(t, "LOGIN"));
        std::string typed;
        BbsInputOptions words;
        words.capitalise = true;
        if (!BbsInputLine(t, typed, kNameLength, words))
            return 0;
        core::CConfigList parts;
        parts.SplitWords(typed);
        if (parts.GetCount() == 0)
            continue;
        s.user.first_name = parts.GetAt(0);
        s.user.last_name = parts.GetAt(1);
        s.user.full_name = s.user.first_name + " " + s.user.last_name;

        std::string record;
        if (FindUser(s.user.full_name, record)) {
            ParseBbsUserRecord(record, s.user);
            s.language = s.user.language;
            s.ansi = s.user.ansi;
            if (s.user.date != Today(t))
                s.user.seconds_left = LevelSeconds(s.user.level, s.user.seconds_left);
            if (s.user.password_crc == 0)
                return 1;
            std::string password;
            if (!AskSecret(t, "PASSWORD", password))
                return 0;
            if (BbsPasswordCrc(password) == s.user.password_crc)
                return 1;
            t.NewLines(2);
            t.SetColour(31, 1);
            (void)t.Output(BbsText(t, "WRONGPWD"));
            t.NewLines(1);
            const std::string name = pw::OemToAnsi(s.user.full_name);
            core::MailerLogLine(BbsFormat(Ansi("%s used wrong password !", "%s ввел неверный пароль"), {name}));
            if (++s.wrong_passwords >= kBbsMaxWrongPasswords) {
                core::MailerLogLine(
                    BbsFormat(Ansi("%s: %d wrong passwords, hanging up", "%s: неверный пароль %d раза, отбой"),
                              {name, kBbsMaxWrongPasswords}));
                t.Abort();
                return 0;
            }
            continue;
        }
        t.NewLines(1);
        (void)t.Output(BbsFormat(BbsText(t, "UNKNOWN"), {typed}));
        if (BbsAskYesNo(t)) {
            if (!BbsRegisterUser(t))
                return 0;
            s.user.seconds_left = LevelSeconds(s.user.level, kBbsLoginSeconds);
            return 1;
        }
    }
    return 0;
}

void BbsUpdateTitle(BbsTerminal& t)
{
    const BbsSessionUser& u = t.State().user;
    const int minutes = u.seconds_left / 60;
    const std::string town = pw::OemToAnsi(u.town), name = pw::OemToAnsi(u.full_name);
    const std::string groups = pw::OemToAnsi(u.groups);
    const std::string info =
        u.groups.empty() ? BbsFormat(Ansi("level:%d, left:%d min", "уровень:%d, осталось:%d мин"), {u.level, minutes})
                         : BbsFormat(Ansi("level:%d, group:%s, left:%d min", "уровень:%d, группа:%s, осталось:%d мин"),
                                     {u.level, groups, minutes});
    t.Console().SetTitle(ToOem(name + ", " + town + ", " + info));
}

int BbsSaveUser(BbsTerminal& t)
{
    core::CConfigList users;
    (void)users.LoadList(kBbsUserFile, 0);
    if (users.IsEmpty())
        return 0;
    const BbsSessionUser& u = t.State().user;
    users.Assign(ReplaceBbsUserRecords(users.Items(), u.full_name, FormatBbsUserRecord(u, Today(t))));
    return users.SaveList(kBbsUserFile, 0);
}

}  // namespace mailer
