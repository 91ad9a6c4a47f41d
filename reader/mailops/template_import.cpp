#include "reader/mailops/template_import.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/address/address_text.h"
#include "core/config/config_list.h"
#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/lang/version_info.h"
#include "core/logs/job_log.h"
#include "core/logs/status_channel.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/mail_access.h"
#include "core/msgbase/netmail_writer.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/path_names.h"
#include "platform/win/text_file.h"

namespace reader {

namespace {

namespace pw = platform::win;

constexpr std::size_t kMaxLine = 1999;
constexpr std::size_t kMaxKeyword = 100;
constexpr std::size_t kMaxImportLine = 999;
constexpr std::size_t kMaxOrigin = 70;
constexpr std::size_t kMaxAttachSubject = 75;
constexpr std::size_t kTextRoom = 126072;
constexpr std::size_t kMaxLines = 100000;  // lines of one command file taken into memory

struct Address
{
    int zone = 0, net = 0, node = 0, point = 0;
};

// The state of one file's run.
struct MailState
{
    std::string area, from, to, subject, origin;
    Address from_address, to_address;
    std::vector<std::string> lines;
    bool send_direct = false, is_private = false, scanned = false, attached = false;
};

void Status(std::string_view english, std::string_view russian, std::string_view what)
{
    const std::string format = core::LangText2(english, russian);
    std::string line(format);
    const std::size_t at = line.find("%s");
    if (at != std::string::npos)
        line.replace(at, 2, what);
    core::TosserListLine(line);
}

Address ParseMailAddress(std::string_view text)
{
    Address a;
    (void)core::ParseAddress(text, a.zone, a.net, &a.node, &a.point);
    return a;
}

std::string FullAddress(const Address& a)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d/%d.%d", a.zone, a.net, a.node, a.point);
    return text;
}

bool SameAddress(const Address& a, const Address& b)
{
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point;
}

// The station's own addresses: its AKAs and its address toward each boss.
bool IsOwnAddress(const Address& a)
{
    for (const std::string& aka : core::OwnAkaListCopy())
        if (!aka.empty() && SameAddress(ParseMailAddress(aka), a))
            return true;
    std::string line;
    for (int n = 0; core::GetBossLine(n, line); ++n) {
        const std::string own = core::BossLineField(line, 4);
        if (!own.empty() && SameAddress(ParseMailAddress(own), a))
            return true;
    }
    return false;
}

// The real path of a regular file below the base folder or a folder of `ImportFolders`; empty otherwise.
std::string AllowedFile(std::string_view name)
{
    const std::string system = pw::SystemPath(name);
    char* real = ::realpath(system.c_str(), nullptr);
    if (!real)
        return {};
    const std::string resolved = real;
    std::free(real);
    pw::FileInfo info;
    if (pw::GetFileInfo(pw::FromSystemName(resolved), info) != pw::FileError::None || info.is_directory ||
        !pw::IsFile(pw::FromSystemName(resolved)))
        return {};
    std::vector<std::string> roots = {core::BasePath()};
    core::CConfigList folders;
    (void)folders.SplitByChar(core::ProfileGetString(core::ProfileSection::TextImport, "ImportFolders", ""), ';', true);
    for (const std::string& folder : folders)
        if (!folder.empty())
            roots.push_back(folder);
    for (const std::string& root : roots) {
        char* real_root = ::realpath(pw::SystemPath(root).c_str(), nullptr);
        if (!real_root)
            continue;
        std::string prefix = real_root;
        std::free(real_root);
        if (!prefix.ends_with('/'))
            prefix += '/';
        if (resolved.starts_with(prefix))
            return pw::FromSystemName(resolved);
    }
    return {};
}

std::string Upper(std::string_view text)
{
    return pw::UpperAnsi(text);
}

void RequestFile(std::string_view value)
{
    const std::size_t blank = value.find(' ');
    const std::string word(value.substr(0, blank));
    const std::string file = blank == std::string_view::npos ? std::string() : core::Trimmed(value.substr(blank));
    const std::string folder = RequestFolderOf(word);
    if (folder.empty() || file.empty()) {
        Status("Invalid Adress '%s'", "Неправильный адрес '%s'", word);
        return;
    }
    const std::string directory = pw::JoinPath(core::OutboundPath(), folder);
    (void)pw::CreateDirectoryPath(directory);
    const std::string list = pw::JoinPath(directory, "files.req");
    pw::File out;
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = pw::FileDisposition::OpenAlways;
    mode.append = true;
    if (out.Open(list, mode) != pw::FileError::None || out.Write(Upper(file) + "\n") != pw::FileError::None) {
        Status("Cannot append FileRequest to %s", "Ошибка добавления запроса в %s", list);
        return;
    }
    Status("Requesting %s", "Запрос %s", file + " (" + (word.starts_with('#') ? word : [&] {
                                             const Address a = ParseMailAddress(word);
                                             return FullAddress(a);
                                         }()) + ")");
}

void ImportFile(MailState& state, const std::string& name)
{
    const std::string path = AllowedFile(name);
    pw::TextReader reader;
    if (path.empty() || reader.Open(path) != pw::FileError::None) {
        Status("Cannot import file %s", "Ошибка импорта файла %s", name);
        state.lines.insert(state.lines.end(), {"", "!! //Error// !!", "", "Cannot import file* " + name + " *"});
        return;
    }
    std::string line;
    while (reader.ReadLine(line, kMaxImportLine) && state.lines.size() < kMaxLines)
        state.lines.push_back(line);
}

void Attach(MailState& state, const std::string& name)
{
    const std::string path = AllowedFile(name);
    if (path.empty()) {
        state.subject = "ERROR: Cannot find source file";
        state.attached = false;
        Status("Cannot find file %s", "Отсутствует файл %s", name);
        return;
    }
    state.subject = path.substr(0, kMaxAttachSubject);
    state.attached = true;
    Status("File attach %s", "Присоединен файл %s", path);
}

bool WriteMail(MailState& state, const std::string& path)
{
    int index = -1;
    if (core::DbGetAreaHandle(state.area, index, false, nullptr) != core::AREADB_OK) {
        Status("Cannot import mail: unknown area %s", "Ошибка импорта: неизвестная область %s", state.area);
        return false;
    }
    Status("Created mail to %s", "Создано письмо к %s", state.to);
    core::AreaRecord area;
    (void)core::DbGetAreaByIndex(index, area);
    const Address& o = state.from_address;
    const Address& d = state.to_address;
    const std::uint32_t serial = core::NextMsgIdSerial();
    std::string text;
    char kludge[200];
    if (index == 0) {
        std::snprintf(kludge, sizeof kludge, "\x01INTL %d:%d/%d %d:%d/%d\r", d.zone, d.net, d.node, o.zone, o.net,
                      o.node);
        text += kludge;
        if (o.point != 0) {
            std::snprintf(kludge, sizeof kludge,
                          "\x01"
                          "FMPT %d\r",
                          o.point);
            text += kludge;
        }
        if (d.point != 0) {
            std::snprintf(kludge, sizeof kludge, "\x01TOPT %d\r", d.point);
            text += kludge;
        }
    }
    std::snprintf(kludge, sizeof kludge, "\x01MSGID: %s %X\r", FullAddress(o).c_str(), serial);
    text += kludge;
    text += "\x01PID: " + core::GetVersionText(0) + "\r";
    std::size_t added = 0;
    for (const std::string& line : state.lines) {
        if (added >= kTextRoom)
            break;
        text += line + "\r";
        added += line.size() + 1;
    }
    std::string tearline;
    core::BuildTearline(tearline, true);
    text += tearline;
    text += "\r * Origin: " + state.origin + " (" + area.aka.Get() + ")\r";

    const std::int64_t now = pw::NowSeconds();
    core::MailHeader h;
    h.record_size = static_cast<std::int32_t>(core::MailHeader::kSize);
    h.text_length = static_cast<std::int32_t>(text.size() + 1);
    h.msgid_serial = serial;
    h.date.Set(core::FormatFidoDate(static_cast<std::time_t>(now)));
    h.creation_time = static_cast<std::int32_t>(now);
    h.to.Set(state.to);
    h.from.Set(state.from);
    h.subject.Set(state.subject);
    h.origin = {static_cast<std::uint16_t>(o.zone), static_cast<std::uint16_t>(o.net),
                static_cast<std::uint16_t>(o.node), static_cast<std::uint16_t>(o.point)};
    h.destination = {static_cast<std::uint16_t>(d.zone), static_cast<std::uint16_t>(d.net),
                     static_cast<std::uint16_t>(d.node), static_cast<std::uint16_t>(d.point)};
    if (state.attached)
        h.attributes |= 0x0010;
    if (state.send_direct)
        h.attributes |= 0x0002;
    if (index == 0 || state.is_private)
        h.attributes |= 0x0001;
    if (state.scanned) {
        h.status = core::kMailExported;
    } else {
        h.status = core::kMailToExport;
        Status("Mail will be exported to BOSS", "Письмо будет перенаправлено боссу", "");
    }
    if (core::DbAddMail(index, h, text) != core::AREADB_OK) {
        core::WriteLog(core::kTosserLog, "Command file " + core::EscapeLogText(path) + ": storing a mail failed");
        return true;
    }
    (void)core::DbSetAreaScanFlag(index, 1);
    core::WriteLog(core::kTosserLog, "Command file " + core::EscapeLogText(path) + " stored a mail in " +
                                         core::EscapeLogText(state.area) + " to " + core::EscapeLogText(state.to));
    state.scanned = state.send_direct = state.is_private = state.attached = false;
    return true;
}

bool ReadCommandLines(const std::string& path, std::vector<std::string>& lines)
{
    pw::TextReader reader;
    if (reader.Open(path) != pw::FileError::None)
        return false;
    std::string line;
    while (reader.ReadLine(line, kMaxLine) && lines.size() < kMaxLines)
        lines.push_back(line);
    return true;
}

bool IsEndText(std::string_view line)
{
    return SplitCommandLine(line).keyword == "@ENDTEXT";
}

// The check of the whole file before anything is stored: every WRITEMAIL's area exists, every FROMADR is own.
enum class FileCheck { Ok, UnknownArea, ForeignSender };
FileCheck CheckFile(const std::vector<std::string>& lines, std::string& what)
{
    std::string area;
    bool in_text = false;
    for (const std::string& line : lines) {
        if (in_text) {
            in_text = !IsEndText(line);
            continue;
        }
        const CommandLine c = SplitCommandLine(line);
        if (c.keyword == "AREA") {
            area = Upper(c.value);
        } else if (c.keyword == "@BEGINTEXT") {
            in_text = true;
        } else if (c.keyword == "FROMADR" && !IsOwnAddress(ParseMailAddress(c.value))) {
            what = c.value;
            return FileCheck::ForeignSender;
        } else if (c.keyword == "WRITEMAIL") {
            int index = -1;
            if (core::DbGetAreaHandle(area, index, false, nullptr) != core::AREADB_OK) {
                what = area;
                return FileCheck::UnknownArea;
            }
        }
    }
    return FileCheck::Ok;
}

}  // namespace

CommandLine SplitCommandLine(std::string_view line)
{
    CommandLine c;
    const std::size_t blank = line.find(' ');
    c.keyword = Upper(line.substr(0, std::min({blank, line.size(), kMaxKeyword})));
    if (blank != std::string_view::npos)
        c.value = core::Trimmed(line.substr(blank));
    return c;
}

std::string RequestFolderOf(std::string_view word)
{
    if (word.starts_with('#')) {
        if (word.size() < 2 || word.find_first_not_of("0123456789+-,", 1) != std::string_view::npos)
            return {};
        return std::string(word);
    }
    // zone:net/node or zone:net/node.point, digits only between the marks
    const auto digits = [&](std::size_t& at) {
        const std::size_t start = at;
        while (at < word.size() && word[at] >= '0' && word[at] <= '9')
            ++at;
        return at > start;
    };
    std::size_t at = 0;
    bool shaped = digits(at) && at < word.size() && word[at++] == ':' && digits(at) && at < word.size() &&
                  word[at++] == '/' && digits(at);
    if (shaped && at < word.size())
        shaped = word[at++] == '.' && digits(at) && at == word.size();
    int zone = 0, net = 0, node = 0, point = 0;
    if (!shaped || core::ParseAddress(word, zone, net, &node, &point) < 3)
        return {};
    char folder[64];
    if (point != 0)
        std::snprintf(folder, sizeof folder, "%d_%d_%d_%d", zone, net, node, point);
    else
        std::snprintf(folder, sizeof folder, "%d_%d_%d", zone, net, node);
    return folder;
}

int ImportTextTemplate(const std::string& path)
{
    Status("Proccessing %s", "Обработка %s", path);
    std::vector<std::string> lines;
    if (!ReadCommandLines(path, lines))
        return 0;
    std::string what;
    switch (CheckFile(lines, what)) {
    case FileCheck::Ok: break;
    case FileCheck::UnknownArea:
        Status("Cannot import mail: unknown area %s", "Ошибка импорта: неизвестная область %s", what);
        return 0;
    case FileCheck::ForeignSender: {
        // Set aside: a foreign sender address is not sent in the station's name.
        std::string bad = path;
        const std::size_t dot = bad.find_last_of('.');
        bad = (dot == std::string::npos ? bad : bad.substr(0, dot)) + ".BAD";
        (void)pw::RenameFile(path, bad, pw::RenameMode::ReplaceExisting);
        core::WriteLog(core::kTosserLog, "Command file " + core::EscapeLogText(path) +
                                             " set aside: the sender address " + core::EscapeLogText(what) +
                                             " is not an own address");
        return 0;
    }
    }

    MailState state;
    bool in_text = false;
    for (const std::string& line : lines) {
        if (in_text) {
            if (IsEndText(line))
                in_text = false;
            else if (state.lines.size() < kMaxLines)
                state.lines.push_back(line);
            continue;
        }
        const CommandLine c = SplitCommandLine(line);
        const std::string& k = c.keyword;
        if (k == "AREA")
            state.area = Upper(c.value);
        else if (k == "FROM")
            state.from = c.value;
        else if (k == "FROMADR")
            state.from_address = ParseMailAddress(c.value);
        else if (k == "TO")
            state.to = c.value;
        else if (k == "TOADR")
            state.to_address = ParseMailAddress(c.value);
        else if (k == "SUBJECT")
            state.subject = c.value;
        else if (k == "SENDDIRECT" || k == "!SENDDIRECT")
            state.send_direct = k[0] != '!';
        else if (k == "PRIVATEMAIL" || k == "!PRIVATEMAIL")
            state.is_private = k[0] != '!';
        else if (k == "SCANNED" || k == "!SCANNED")
            state.scanned = k[0] != '!';
        else if (k == "CLEARMSGTEXT")
            state.lines.clear();
        else if (k == "ATTACH")
            Attach(state, c.value);
        else if (k == "REQUESTFILE")
            RequestFile(c.value);
        else if (k == "ORIGIN")
            state.origin = c.value.substr(0, kMaxOrigin);
        else if (k == "@BEGINTEXT")
            in_text = true;
        else if (k == "@IMPORTFILE")
            ImportFile(state, c.value);
        else if (k == "WRITEMAIL" && !WriteMail(state, path))
            return 0;
    }
    return 1;
}

void ImportTemplateDirectory(const std::string& folder)
{
    for (const pw::FoundFile& found : pw::FindFiles(core::MakePath(folder, "*.IMP"))) {
        if (!found.is_file)
            continue;
        const std::string path = core::MakePath(folder, found.name);
        if (ImportTextTemplate(path) != 0 && pw::DeleteFile(path) != pw::FileError::None)
            Status("Unable to delete %s", "Невозможно удалить %s", found.name);
    }
}

}  // namespace reader
