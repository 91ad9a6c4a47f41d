#pragma once
// The export of areas without a window: each selected area's mails, taken in the order of its header file from
// the offsets its headers give, go into a readable text file or a ZVMF archive in a folder, and the exported
// areas are emptied afterwards on request. An area is emptied only once every file of the run was written and
// closed and every archive read back; a failure ends the run with its line in the protocol and empties nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "basetool/archive_window.h"

namespace basetool {

class BaseGuard;
class CheckProtocol;
class TWWD;

enum class ExportFormat { Text, Zvmf };
enum class ExportCodePage { Windows, Dos };
enum class ExportNames { TagAndDate, Tag };
enum class ExportIfExists { Append, Overwrite, Ask };
enum class ExportEmptying { Keep, Ask, Always };

struct ExportOptions
{
    ExportFormat format = ExportFormat::Zvmf;
    ExportCodePage code_page = ExportCodePage::Windows;
    bool kludges = false;
    ExportNames names = ExportNames::Tag;
    ExportIfExists if_exists = ExportIfExists::Append;
    ExportEmptying emptying = ExportEmptying::Keep;
};

// The export file of an area in the folder (which ends in its separator): the tag, with " на " and the date for
// the date pattern, and ".txt" or ".ZVMF". In the name '/', '\' and control characters become '_', for an
// archive also ':' and blanks; the tag is cut so that the name takes at most 200 bytes on the disk. Empty when
// the tag gives no name ("", "." or "..") or the name would not stay inside the folder.
std::string ExportFileName(std::string_view folder, std::string_view tag, ExportFormat format, ExportNames names,
                           double today);

// The text file's header, one mail and footer, each a run of CR LF lines in the chosen code page. The mail is
// its 278-byte text prefix and its stored text (OEM).
std::string ExportTextHead(std::string_view tag, ExportCodePage page);
std::string ExportTextMail(const std::vector<std::uint8_t>& prefix, std::string_view text, ExportCodePage page,
                           bool kludges);
std::string ExportTextFoot(double today, ExportCodePage page);

struct ExportHooks
{
    std::function<void()> pump;  // lets waiting window events run
    // The read position in the area's text file, of its size.
    std::function<void(std::int64_t position, std::int64_t size)> progress;
    // Runs the work with the archive progress window shown; empty runs it without one.
    std::function<void(const ArchiveWork& work)> archive_window;
};

enum class ExportEnd { Done, Stopped, Failed };

// Exports the selected records (per record of the list, whether it is selected) into the folder, which must
// exist. stop is the user's request, asked about before each area; the boxes are the tool's.
ExportEnd RunExport(TWWD& wwd, BaseGuard& guard, CheckProtocol& protocol, const ExportOptions& options,
                    const std::string& folder, const std::vector<bool>& selected, bool& stop, double today,
                    const ExportHooks& hooks);

}  // namespace basetool
