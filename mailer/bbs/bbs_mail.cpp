#include "mailer/bbs/bbs_mail.h"

#include <cstdio>

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "mailer/bbs/bbs_config.h"
#include "mailer/bbs/bbs_keys.h"
#include "mailer/bbs/bbs_login.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kRecipientLength = 35;
constexpr std::size_t kSubjectLength = 60;
constexpr std::size_t kLineLength = 74;
constexpr const char* kBbsAreaAddress = "0:0/0.0";

std::string Ansi(std::string_view english, std::string_view russian)
{
    return core::LangText2(english, russian);
}

bool Contains(const std::string& set, int key)
{
    return key > 0 && set.find(static_cast<char>(key)) != std::string::npos;
}

bool SameText(std::string_view a, std::string_view b)
{
    return pw::EqualsNoCase(a, b, pw::CurrentCodePages().oem);
}

std::string SysopOem(bool last_name_first)
{
    std::string name;
    core::GetSysopName(name, last_name_first);
    return pw::AnsiToOem(name);
}

void Rule(BbsTerminal& t, int code, int second)
{
    t.SetColour(code, second);
    (void)t.Raw(std::string(79, '-'), BbsMode::Both);
    (void)t.Raw("\n\r", BbsMode::Both);
}

// The stored name of a user, without regard to case; empty when there is none.
std::string StoredUserName(std::string_view name)
{
    core::CConfigList users;
    (void)users.LoadList(kBbsUserFile, 0);
    for (const std::string& item : users) {
        if (SameText(core::GetLineTag(item), name))
            return core::GetLineTag(item);
    }
    return {};
}

int StoreMail(BbsTerminal& t, const std::string& recipient, const std::string& subject, const std::string& text)
{
    core::MailerLogLine(BbsFormat(Ansi("++ wrote mail to %s", "++ создано письмо %s"), {pw::OemToAnsi(recipient)}));
    t.NewLines(2);
    int area = -1;
    if (core::DbGetAreaHandle(core::kBbsAreaTag, area, true, kBbsAreaAddress) != core::AREADB_OK) {
        const std::string failure = Ansi("ERROR writing to messagebase\n\r", "Ошибка сохранения письма\r\n");
        core::MailerLogLine(failure);
        (void)t.OutputAnsi(failure);
        return -1;
    }
    core::MailHeader header;
    header.subject.Set(subject);
    const std::time_t now = t.Clock().Now();
    header.date.Set(core::FormatFidoDate(now));
    header.to.Set(recipient);
    header.from.Set(t.State().user.full_name);
    header.status = core::kMailExported;
    header.msgid_serial = static_cast<std::uint32_t>(now);
    header.creation_time = static_cast<std::int32_t>(core::ParseFtnDate(header.date.Get(), false));
    core::MailHeader copy = header;
    if (core::DbAddMail(area, header, text) != core::AREADB_OK) {
        const std::string failure = Ansi("ERROR writing to messagebase\n\r", "Ошибка сохранения письма\r\n");
        core::MailerLogLine(failure);
        (void)t.OutputAnsi(failure);
        return -1;
    }
    (void)core::DbSetAreaLocal(area);
    // The sysop reads his mail in the station's own local area: a copy of it goes there (never created).
    int local = -1;
    if (IsBbsSysop(recipient) && core::DbGetAreaHandle("LOCALMAIL", local, false, nullptr) == core::AREADB_OK) {
        const std::string cc = Ansi("CarbonCopy from area ", "Копия из области ");
        if (core::DbAddMail(local, copy, pw::AnsiToOem(cc) + std::string(core::kBbsAreaTag) + "\r" + text) ==
            core::AREADB_OK)
            core::MailerLogLine(Ansi("++ CC to LOCALMAIL", "++ Копия в LOCALMAIL"));
    }
    return area;
}

}  // namespace

BbsLineColour BbsMailLineColour(std::string_view line)
{
    BbsLineColour colour;
    if (!line.empty() && line[0] == '\x01')
        colour = {30, 1};
    if (line.starts_with(" * Origin"))
        colour = {35, 1};
    if (line.starts_with("---"))
        colour = {35, -1};
    if (line.substr(0, 5).find('>') != std::string_view::npos)
        colour = {33, 1};
    return colour;
}

bool IsBbsSysop(std::string_view name)
{
    return SameText(name, SysopOem(false)) || SameText(name, SysopOem(true));
}

int BbsEnterMail(BbsTerminal& t, const std::string& preset)
{
    const std::string yes = BbsText(t, "YESCHAR"), no = BbsText(t, "NOCHAR"), go_on = BbsText(t, "CONTINUE");
    std::string recipient = pw::UpperAnsi(preset) == "SYSOP" ? SysopOem(false) : preset;
    t.NewLines(2);
    (void)t.Output(BbsText(t, "MTOWHO"));
    BbsInputOptions words;
    words.capitalise = true;
    if (!BbsInputLine(t, recipient, kRecipientLength, words))
        return -1;
    (void)t.Raw("\n\r", BbsMode::Both);
    if (recipient.empty())
        return -1;
    const std::string stored = StoredUserName(recipient);
    if (stored.empty()) {
        t.NewLines(2);
        (void)t.Output(BbsText(t, "MUSRNF"));
        t.Clock().Pause(3000);
        return -1;
    }
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsText(t, "MSUBJECT"));
    std::string subject;
    if (!BbsInputLine(t, subject, kSubjectLength))
        return -1;
    t.NewLines(2);
    (void)t.Output(BbsText(t, "MINFO"));
    (void)t.Raw("\n\r", BbsMode::Both);
    Rule(t, 36, 1);

    std::string text;
    for (int number = 1; !t.Aborted();) {
        char prompt[32];
        std::snprintf(prompt, sizeof prompt, "^[FE%-3d^[FA:", number);
        (void)t.Output(prompt);
        std::string line;
        if (!BbsInputLine(t, line, kLineLength))
            return -1;
        (void)t.Raw("\n\r", BbsMode::Both);
        if (!line.empty()) {
            if (text.size() + line.size() + 1 < kBbsMailTextMax)
                text += line + "\r";
            ++number;
            continue;
        }
        (void)t.Output(BbsText(t, "MQUES"));
        while (!t.Aborted()) {
            const int key = BbsReadKey(t);
            if (Contains(yes, key))
                return StoreMail(t, stored, subject, text);
            if (Contains(no, key))
                return -1;
            if (Contains(go_on, key) || key == '\r' || key == '\n') {
                t.ResetColour();
                (void)t.Raw("\r" + std::string(78, ' ') + "\r", BbsMode::Both);
                if (text.size() + 1 < kBbsMailTextMax)
                    text += "\r";
                ++number;
                break;
            }
            if (key == 0 && !t.Aborted())
                t.Clock().Idle(50);
        }
    }
    return -1;
}

void BbsShowMailLine(BbsTerminal& t, const std::string& text, std::size_t& position)
{
    const std::size_t end = std::min(text.find('\r', position), text.size());
    const std::string line = text.substr(position, end - position);
    const BbsLineColour colour = BbsMailLineColour(line);
    t.SetColour(colour.code, colour.second);
    // A mail's text is the writer's: shown as it stands, its '^' and '~' are no codes.
    (void)t.Raw(line, BbsMode::Both);
    position = end < text.size() ? end + 1 : end;
}

void BbsShowMail(BbsTerminal& t, core::MailHeader& header, const std::string& text, int area)
{
    t.ResetColour();
    t.ClearScreen(true);
    (void)t.Output(BbsFormat(BbsText(t, "MMAILFROM"), {header.from.Get(), header.date.Get()}));
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsFormat(BbsText(t, "MMAILTO"), {header.to.Get()}));
    (void)t.Raw("\n\r", BbsMode::Both);
    (void)t.Output(BbsFormat(BbsText(t, "MMAILSUBJ"), {header.subject.Get()}));
    (void)t.Raw("\n\r", BbsMode::Both);
    Rule(t, 36, 1);
    const int page = t.State().user.lines_per_page > 0 ? t.State().user.lines_per_page : 24;
    int count = 4;
    std::size_t position = 0;
    while (position < text.size() && !t.Aborted()) {
        if (++count >= page) {
            (void)t.Output(BbsText(t, "MCONTINUE"));
            if (!BbsWaitAnyKey(t, 50))
                return;
            t.ResetColour();
            (void)t.Raw("\r", BbsMode::Both);
            t.ClearScreen(false);
            count = 0;
        }
        BbsShowMailLine(t, text, position);
        (void)t.Raw("\n\r", BbsMode::Both);
    }
    if (t.Aborted())
        return;
    Rule(t, 32, -1);
    (void)t.Output(BbsText(t, "MDELETE"));
    if (BbsAskYesNo(t)) {
        header.status |= core::kMailDeleted;
        if (core::DbSetHdrByIndex(area, header.index, header, true) != core::AREADB_OK) {
            core::MailerLogLine("BBS Error deleting mail");
            (void)t.Output("^[FE\r\n\nError deleting mail");
            t.Clock().Pause(2000);
        }
    }
    (void)t.Raw("\n\r", BbsMode::Both);
}

void BbsCheckMail(BbsTerminal& t)
{
    int area = -1;
    core::MailHeader header;
    if (core::DbGetAreaHandle(core::kBbsAreaTag, area, false, nullptr) != core::AREADB_OK ||
        core::DbReadFirstHeader(area, header) != core::AREADB_OK)
        return;
    // The headers first: showing a mail rewrites its header, which must not meet the walk.
    std::vector<core::MailHeader> mine;
    do {
        if ((header.status & core::kMailDeleted) == 0 && SameText(header.to.Get(), t.State().user.full_name))
            mine.push_back(header);
    } while (core::DbReadNextHeader(area, header) == core::AREADB_OK);
    bool asked = false;
    for (core::MailHeader& m : mine) {
        if (t.Aborted())
            return;
        if (!asked) {
            (void)t.Raw("\n\r", BbsMode::Both);
            (void)t.Output(BbsText(t, "MNEWMAIL"));
            if (!BbsAskYesNo(t))
                return;
            asked = true;
        }
        std::string text;
        if (core::DbGetMailText(area, m, text) != core::AREADB_OK) {
            (void)t.Output("\n\n\r^[FEError retrieving mail from messagebase !\n");
            t.Clock().Pause(2000);
            t.NewLines(2);
            continue;
        }
        if (text.size() > kBbsMailTextMax)
            text.resize(kBbsMailTextMax);
        BbsShowMail(t, m, text, area);
    }
}

}  // namespace mailer
