#include "mailer/bbs/bbs_transfer_hook.h"

#include <memory>

#include "core/logs/mailer_log.h"
#include "core/logs/status_channel.h"
#include "mailer/bbs/files_bbs.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;
namespace zl = platform::zmodemlib;

constexpr const char* kCounting = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool Exists(const std::string& directory, const std::string& name)
{
    std::string path;
    return pw::MakeChildPath(directory, name, path) && pw::PathExists(path);
}

// What one transfer keeps between calls: when its file started, for the rate.
struct HookState
{
    std::int64_t file_start_ms = 0;
};

}  // namespace

bool CleanOfferedName(std::string_view offered, std::string& out)
{
    const std::size_t cut = offered.find_last_of("\\/:");
    std::string name(cut == std::string_view::npos ? offered : offered.substr(cut + 1));
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        return false;
    out = name;
    return true;
}

std::string MakeFreeName(const std::string& directory, const std::string& name)
{
    if (!Exists(directory, name))
        return name;
    const std::size_t dot = name.rfind('.');
    const std::size_t stem_end = dot == std::string::npos || dot == 0 ? name.size() : dot;
    std::string candidate = name;
    // From the last character of the stem towards its first.
    for (std::size_t position = stem_end; position-- > 0;) {
        for (const char* c = kCounting; *c; ++c) {
            candidate[position] = *c;
            if (!Exists(directory, candidate))
                return candidate;
        }
    }
    return {};
}

zl::ProgressHook MakeBbsTransferHook(BbsTerminal& t, std::string directory)
{
    auto state = std::make_shared<HookState>();
    return [&t, directory, state](platform::serial::Port, int event, std::int64_t position, zl::ZModemFileInfo& file) {
        if (t.Aborted() || !t.LineUp())
            return zl::kHookAbort;
        switch (event & 0xFF) {
        case 2: return zl::kHookAbort;
        case 5: {  // offered for receiving
            std::string name;
            if (!CleanOfferedName(file.name, name) || IsFileListName(name)) {
                core::MailerLogLine("Upload refused: " + pw::OemToAnsi(file.name));
                return zl::kHookSkip;
            }
            const std::string free = MakeFreeName(directory, name);
            if (free.empty())
                return zl::kHookSkip;
            if (free != name)
                core::MailerLogLine("File exists, renaming to " + free);
            file.name = free;
            state->file_start_ms = t.Clock().NowMs();
            (void)core::SetMailerStateText("File " + free);
            core::UpdateMailerWindow();
            return zl::kHookGoOn;
        }
        case 8:  // offered for sending
            state->file_start_ms = t.Clock().NowMs();
            (void)core::SetMailerStateText("File " + file.name);
            core::UpdateMailerWindow();
            return zl::kHookGoOn;
        case 6:
        case 7: {
            const std::int64_t ms = t.Clock().NowMs() - state->file_start_ms;
            const std::int64_t cps = ms > 0 ? position * 1000 / ms : position;
            core::MailerLogLine(file.name + ", " + std::to_string(cps) + " cps");
            return zl::kHookGoOn;
        }
        default: return zl::kHookGoOn;
        }
    };
}

}  // namespace mailer
