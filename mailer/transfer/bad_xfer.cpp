#include "mailer/transfer/bad_xfer.h"

#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/util/path_helpers.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/session_log.h"
#include "platform/win/code_page.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr const char* kFirstPartialName = "BAD-XFER.000";

bool SameFile(std::string_view path, std::int64_t size, std::int64_t time)
{
    pw::FileInfo info;
    return pw::GetFileInfo(path, info) == pw::FileError::None && !info.is_directory &&
           static_cast<std::int64_t>(info.size) == size && static_cast<std::int64_t>(info.modified) == time;
}

int SkipNewFileSetting()
{
    const int v = core::ProfileGetInt(core::ProfileSection::Common, "SkipNewFile", 0);
    return v == kAlreadyHave || v == kSkipOffered ? v : kReceiveOffered;
}

}  // namespace

int BadXferLookup(std::string_view name, std::int64_t size, std::int64_t time, ReceiveTarget& target)
{
    target = ReceiveTarget{};
    target.offered_name = std::string(name);
    target.size = size;
    target.time = time;

    std::string inbound_path;
    if (pw::MakeChildPath(core::InboundPath(), name, inbound_path) && SameFile(inbound_path, size, time)) {
        target.path = inbound_path;
        return kReceiveOffered;
    }

    const std::string temp = InboundTempPath();
    for (const BadXferEntry& e : ReadBadXferLog()) {
        std::string partial_path;
        if (!pw::EqualsNoCaseAnsi(e.name, name) || e.size != size || e.time != time ||
            !pw::MakeChildPath(temp, e.partial, partial_path) || !pw::IsFile(partial_path))
            continue;
        target.path = partial_path;
        target.partial = e.partial;
        if (e.status == kSkipOffered || e.status == kAlreadyHave)
            return static_cast<int>(e.status);
        target.keep_entry = true;
        return kReceiveOffered;
    }

    const int answer = SkipNewFileSetting();
    if (answer != kReceiveOffered)
        return answer;
    (void)pw::CreateDirectoryPath(temp);
    for (int tries = 0; tries < 8; ++tries) {
        const std::string path = MakeUniqueInboundName(core::MakePath(temp, kFirstPartialName));
        if (path.empty())
            break;
        // Created at once, so that another receive counting up meanwhile takes the next name.
        pw::File file;
        pw::OpenMode mode;
        mode.access = pw::FileAccess::Write;
        mode.disposition = pw::FileDisposition::CreateNew;
        const pw::FileError e = file.Open(path, mode);
        if (e == pw::FileError::AlreadyExists)
            continue;
        if (e != pw::FileError::None)
            break;
        file.Close();
        target.path = path;
        target.partial = core::GetFileNamePart(path);
        target.keep_entry = true;
        (void)AppendBadXferEntry({std::string(name), target.partial, size, time, 0});
        return kReceiveOffered;
    }
    // No partial file could be made: the file goes straight under its own name, with nothing to resume from.
    target.path = core::MakePath(temp, name);
    return kReceiveOffered;
}

FinishResult FinishBadXfer(const ReceiveTarget& target, bool remove_requested)
{
    FinishResult r;
    std::string wanted;
    if (!pw::MakeChildPath(core::InboundPath(), target.offered_name, wanted))
        return r;
    std::string destination = target.path;
    if (pw::SystemPath(target.path) != pw::SystemPath(wanted)) {
        destination = MakeUniqueInboundName(wanted);
        if (destination.empty() ||
            pw::RenameFile(target.path, destination, pw::RenameMode::FailIfExists) != pw::FileError::None)
            return r;
    }
    r.moved = true;
    if (!target.partial.empty())
        (void)RemoveBadXferLine(target.partial);
    if (remove_requested)
        (void)pw::DeleteFile(destination);
    const std::string final_name = core::GetFileNamePart(destination);
    if (final_name != target.offered_name)
        r.new_name = final_name;
    return r;
}

void AbortBadXfer(const ReceiveTarget& target)
{
    if (target.partial.empty())
        return;
    if (target.keep_entry) {
        LogSession("+HRECV: Bad xfer recovery-info saved");
        return;
    }
    (void)RemoveBadXferEntry(target.partial);
    LogSession("-HRECV: Bad xfer - file deleted");
}

}  // namespace mailer
