#include "mailproc/tic/tic_processor.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/address/address_text.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/netmail_writer.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailproc/tic/tic_echoes.h"
#include "mailproc/tic/tic_file.h"
#include "mailproc/tic/tic_hatch.h"
#include "mailproc/tosser/toss_packet.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"
#include "platform/win/file_status.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"
#include "platform/win/text_file.h"

namespace mailproc {

namespace {

namespace pw = platform::win;

constexpr int kNoticePauseMs = 1000;
constexpr int kBossTicPassword = 16;
constexpr const char* kFileList = "FILES.BBS";
constexpr const char* kAutoAddedDescription = "Auto added TIC-echo";

std::mutex g_pause_lock;
std::function<void(int)> g_pause;

void Log(const std::string& line)
{
    core::MailerLogLine(line);
}

std::string Hex8(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

void Grow(std::string& notice, const std::string& piece)
{
    if (notice.size() < kTicNoticeLimit)
        notice += piece;
}

struct Address
{
    int zone = 0, net = 0, node = 0, point = 0;
    bool operator==(const Address&) const = default;
};

bool Parse(std::string_view text, Address& out)
{
    out = {};
    return core::ParseAddress(text, out.zone, out.net, &out.node, &out.point) >= 3;
}

std::string Text(const Address& a)
{
    return core::FormatFtnAddress(a.zone, a.net, a.node, a.point);
}

// The boss line of the address (compared as numbers, so "2:5020/1" and "2:5020/1.0" are one).
bool FindBoss(const Address& address, std::string& line)
{
    for (const std::string& boss : core::BossListCopy()) {
        Address a;
        if (Parse(core::BossLineField(boss, core::kBossAddress), a) && a == address) {
            line = boss;
            return true;
        }
    }
    return false;
}

// The TIC's password is the boss's TIC password, when the boss line sets one.
bool PasswordAccepted(const std::string& boss_line, const std::string& password)
{
    const std::string wanted = core::BossLineField(boss_line, kBossTicPassword);
    return wanted.empty() || pw::CompareNoCaseAnsi(wanted, password) == 0;
}

// Inside the root (or the root itself), with every link resolved; false when either cannot be resolved.
bool Inside(const std::string& path, const std::string& root)
{
    const std::string real = pw::RealSystemPath(path);
    const std::string real_root = pw::RealSystemPath(root);
    if (real.empty() || real_root.empty())
        return false;
    if (real == real_root)
        return true;
    const std::string prefix = real_root.back() == '/' ? real_root : real_root + '/';
    return real.compare(0, prefix.size(), prefix) == 0;
}

TicOutcome Refuse(const std::string& tic_path, const std::string& reason)
{
    const std::string name = core::GetFileNamePart(tic_path);
    const std::string bad = SetAside(tic_path);
    Log("TIC-file " + name + " refused: " + reason);
    Log(bad.empty() ? "Cannot rename " + tic_path : "TIC-file renamed to " + bad);
    return TicOutcome::Refused;
}

// Appends "FirstTimeCheck %X" as a line of its own.
bool MarkFirstCheck(const std::string& tic_path, std::time_t now)
{
    std::string content;
    if (pw::ReadWholeFile(tic_path, content, kMaxTicFileSize) != pw::FileError::None)
        return false;
    char line[48];
    std::snprintf(line, sizeof line, "FirstTimeCheck %X\r\n", static_cast<unsigned>(now));
    const std::string text = (content.empty() || content.back() == '\n' ? "" : "\r\n") + std::string(line);
    return pw::AppendText(tic_path, text) == pw::FileError::None;
}

std::vector<std::string> CleanDescription(const TicFile& tic)
{
    std::vector<std::string> lines;
    for (const std::string& line : tic.description)
        lines.push_back(WithoutControlChars(line));
    return lines;
}

// The lines of "FILES.BBS": the name in 13 columns and the first line, then "+" lines. A name of 13 or more
// characters is followed by one blank, so it stays apart from its description.
std::string FileListLines(const std::string& file, const std::vector<std::string>& description)
{
    std::string text = file;
    text.append(file.size() < 13 ? 13 - file.size() : 1, ' ');
    text += description.front() + "\r\n";
    for (std::size_t i = 1; i < description.size(); ++i)
        text += "            +" + description[i] + "\r\n";
    return text;
}

void NoteWaiting(TicNotices& notices, const TicFile& tic, const char* what)
{
    Grow(notices.received, "\rFile *" + tic.file + "* Area /" + tic.area + what);
}

// A new echo under `TicbasicPath`, for a TIC from a boss; false (with the TIC refused or the reason logged)
// when it cannot be made.
enum class Created { Yes, Refused, NoFolder };
Created CreateEcho(const std::string& tic_path, const TicFile& tic, const std::string& basic, TicEcho& echo,
                   TicNotices& notices)
{
    Address from;
    std::string boss;
    if (!Parse(tic.from, from) || !FindBoss(from, boss)) {
        (void)Refuse(tic_path, "FROM " + core::EscapeLogText(tic.from) + " is no boss");
        return Created::Refused;
    }
    if (!PasswordAccepted(boss, tic.password)) {
        (void)Refuse(tic_path, "wrong password from " + Text(from));
        return Created::Refused;
    }
    const std::string folder = core::MakePath(basic, tic.area);
    if (pw::CreateDirectoryPath(folder) != pw::FileError::None) {
        Log("Cannot create dir " + folder);
        return Created::NoFolder;
    }
    if (!Inside(folder, basic)) {
        (void)Refuse(tic_path, "the folder " + folder + " lies outside " + basic);
        return Created::Refused;
    }
    echo.tag = pw::UpperAnsi(tic.area);
    echo.uplink = Text(from);
    const std::string description = WithoutControlChars(tic.area_desc);
    echo.description = description.empty() ? kAutoAddedDescription : description;
    echo.directory = TicFolderText(folder);
    echo.keep = false;
    if (!AddTicEcho(echo))
        Log("Cannot save " + std::string(kTicEchoFile));
    Grow(notices.created, "\r/Area:/ " + echo.tag + " (" + echo.description + ")\r/Path:/ " + echo.directory +
                              "\r/From:/ " + echo.uplink + "\r");
    return Created::Yes;
}

}  // namespace

TicOutcome TicProcessor(const std::string& tic_path, const std::string& inbound, TicNotices& notices, std::time_t now)
{
    TicFile tic;
    if (!ReadTicFile(tic_path, tic)) {
        Log("Error accessing TIC-file !");
        return TicOutcome::CannotRead;
    }
    if (!IsPlainTicName(tic.area))
        return Refuse(tic_path, "AREA " + core::EscapeLogText(tic.area) + " is no plain name");
    if (!IsTicFileName(tic.file))
        return Refuse(tic_path, "FILE " + core::EscapeLogText(tic.file) + " is no plain file name");

    TicEcho echo;
    bool known = FindTicEcho(tic.area, echo);
    if (known) {
        Address from, uplink;
        if (!Parse(tic.from, from) || !Parse(echo.uplink, uplink) || !(from == uplink))
            return Refuse(tic_path, "FROM " + core::EscapeLogText(tic.from) + " is not the uplink " + echo.uplink +
                                        " of " + echo.tag);
        std::string boss;
        if (FindBoss(uplink, boss) && !PasswordAccepted(boss, tic.password))
            return Refuse(tic_path, "wrong password from " + Text(from));
    } else {
        const std::string basic = core::ProfileGetString(core::ProfileSection::Common, "TicbasicPath", "");
        if (!basic.empty()) {
            const Created created = CreateEcho(tic_path, tic, basic, echo, notices);
            if (created == Created::Refused)
                return TicOutcome::Refused;
            known = created == Created::Yes;
        }
    }
    if (!known) {
        Log("No TIC-area defined for " + core::EscapeLogText(tic.area));
        Log("File will be left in the INBOUND !");
        Grow(notices.received, "\rFile *" + tic.file + "* _Unknown area_ : *" + tic.area +
                                   "*\r>> _/Please check your TIC-Echo Setup !_/ <<\r");
        return TicOutcome::UnknownArea;
    }

    const std::string source = core::MakePath(inbound, tic.file);
    if (!pw::IsFile(source)) {
        if (tic.first_check) {
            if (now - *tic.first_check <= kTicFileWaitSeconds)
                return TicOutcome::Waiting;
            Log("Deleting old TIC-file " + tic_path);
            (void)pw::DeleteFile(tic_path);
            NoteWaiting(notices, tic, "/\r * /Old TIC-FILE deleted, because no matching file was received !/ * \r");
            return TicOutcome::DeletedOld;
        }
        if (!MarkFirstCheck(tic_path, now)) {
            Log("Cannot access TIC-file " + tic_path);
            return TicOutcome::Waiting;
        }
        Log("TIC-file without attached file, delayed");
        NoteWaiting(notices, tic, "/\r* /TIC-file without attached file, marked for later processing !/ *\r");
        return TicOutcome::Marked;
    }

    if (!tic.crc)
        return Refuse(tic_path, "no Crc line");
    if (const std::uint32_t crc = FileCrc32(source); crc != *tic.crc)
        return Refuse(tic_path, "the Crc of " + tic.file + " is " + Hex8(crc) + ", the TIC says " + Hex8(*tic.crc));
    const std::string folder = echo.directory;
    const std::string target = core::MakePath(folder, tic.file);
    if (!Inside(source, inbound))
        return Refuse(tic_path, tic.file + " lies outside the inbound");
    if (pw::IsSymbolicLink(target) || (pw::PathExists(target) && !Inside(target, folder)))
        return Refuse(tic_path, target + " is no plain file of " + folder);

    const bool moved = !echo.keep;
    const pw::FileError error =
        moved ? pw::RenameFile(source, target, pw::RenameMode::ReplaceExisting) : pw::CopyFile(source, target, false);
    if (error != pw::FileError::None) {
        Log("Cannot copy file !");
        return TicOutcome::CopyFailed;
    }
    Log((moved ? "Moving file " : "Copying file ") + source + " to " + folder);

    const std::vector<std::string> description = CleanDescription(tic);
    if (!description.empty()) {
        const std::string list = core::MakePath(folder, kFileList);
        if (pw::AppendText(list, FileListLines(tic.file, description)) != pw::FileError::None)
            Log("Cannot open " + list + " to add the description");
    }
    (void)pw::DeleteFile(tic_path);

    std::string text = "\r/File/  *" + tic.file + "* /Area/  *" + echo.tag + "*\r  /" +
                       (moved ? "moved to:/    *" : "copied to:/   *") + folder + "*\r  /description:/ ";
    for (std::size_t i = 0; i < description.size(); ++i)
        text += (i == 0 ? "" : "\r     ") + description[i];
    Grow(notices.received, text + "\r");
    return TicOutcome::Filed;
}

void SetTicManagerPause(std::function<void(int)> pause)
{
    std::lock_guard lock(g_pause_lock);
    g_pause = std::move(pause);
}

namespace {

void Pause(int milliseconds)
{
    std::function<void(int)> pause;
    {
        std::lock_guard lock(g_pause_lock);
        pause = g_pause;
    }
    if (pause)
        pause(milliseconds);
    else
        pw::SleepMs(static_cast<std::uint32_t>(milliseconds));
}

void WriteNotice(const std::string& text)
{
    core::NetmailFields f;
    f.from_name = "TIC-manager";
    core::GetSysopName(f.to_name, false);
    f.subject = "Local Notification";
    f.text = text;
    f.exported = true;  // a notice for the user alone
    if (core::DbOpenAreaFiles(0) == core::AREADB_OK)
        (void)core::WriteNetmail(f);
}

}  // namespace

void TicManager()
{
    if (core::ProfileGetInt(core::ProfileSection::Common, "NoTics", 0) != 0)
        return;
    const std::string inbound = core::InboundPath();
    std::vector<std::string> names;
    for (const pw::FoundFile& found : pw::FindFiles(core::MakePath(inbound, "*.TIC")))
        if (!found.is_directory)
            names.push_back(found.name);
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return pw::CompareNoCaseAnsi(a, b) < 0; });

    TicNotices notices;
    for (const std::string& name : names) {
        Log("Processing " + name);
        (void)TicProcessor(core::MakePath(inbound, name), inbound, notices, pw::NowSeconds());
    }
    if (!notices.created.empty())
        WriteNotice("\rThese TIC-areas were automatically created by Vesk:\r\r*Please check your TIC-area setup to "
                    "validate the default settings*\r" +
                    notices.created + "\r");
    if (!notices.received.empty()) {
        Pause(kNoticePauseMs);
        WriteNotice("\rThese TIC-files were received from your uplinks:\r" + notices.received + "\r");
    }
    if (!notices.created.empty() || !notices.received.empty())
        (void)core::DbUpdateReadInfo(0);
}

}  // namespace mailproc
