#include "basetool/file_associations.h"

#include "core/util/path_helpers.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/process.h"

namespace basetool {
namespace {

namespace pw = platform::win;

struct FileType
{
    const char* mime;
    const char* comment;  // UTF-8
    const char* glob;
};
constexpr FileType kTypes[] = {
    {"application/x-vesktool-zvmf", "Файл архива базы писем VESKTool", "*.zvmf"},
    {"application/x-vesk-area-list", "Файл описания областей VESK", "*.wwd"},
    {"application/x-vesk-headers", "Файл описания областей VESK", "*.hdr"},
    {"application/x-vesk-message-base", "Файл описания областей VESK", "*.mes"},
};

// A desktop cache program run on a folder; a program that is not installed leaves nothing to refresh.
bool Refresh(const char* program, const std::string& folder)
{
    pw::ProcessOptions options;
    options.argv = {program, folder};
    options.output = pw::ProcessOutput::Capture;
    options.timeout_ms = 60000;
    const pw::ProcessResult r = pw::RunProcess(options);
    return r.outcome == pw::ProcessOutcome::NotFound || (r.outcome == pw::ProcessOutcome::Exited && r.exit_code == 0);
}

bool WriteText(const std::string& path, const std::string& utf8)
{
    return pw::CreateDirectoryPath(pw::PathFolder(path)) == pw::FileError::None &&
           pw::WriteFileAtomically(path, utf8, false) == pw::FileError::None;
}

}  // namespace

std::string MimePackageText()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType& t : kTypes) {
        xml += std::string("  <mime-type type=\"") + t.mime + "\">\n";
        xml += std::string("    <comment>") + t.comment + "</comment>\n";
        // Globs match without regard to case, as the names come from Windows in either.
        xml += std::string("    <glob pattern=\"") + t.glob + "\" case-sensitive=\"false\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";
    return xml;
}

std::string DesktopEntryText()
{
    std::string types;
    for (const FileType& t : kTypes)
        types += std::string(t.mime) + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=VESKTool\n"
           "Exec=vesktool %f\n"
           "Terminal=false\n"
           "Categories=Network;Email;\n"
           "MimeType=" +
           types + "\n";
}

bool WriteFileAssociations(const std::string& data_home, std::string& failed_path)
{
    // The files are UTF-8 whatever the code page: their bytes are written as they are.
    const std::string mime = core::MakePath(data_home, kMimePackageFile);
    const std::string entry = core::MakePath(data_home, kDesktopEntryFile);
    if (!WriteText(mime, MimePackageText())) {
        failed_path = mime;
        return false;
    }
    if (!WriteText(entry, DesktopEntryText())) {
        failed_path = entry;
        return false;
    }
    const std::string mime_folder = core::MakePath(data_home, "mime");
    if (!Refresh("update-mime-database", mime_folder)) {
        failed_path = mime_folder;
        return false;
    }
    const std::string applications = core::MakePath(data_home, "applications");
    if (!Refresh("update-desktop-database", applications)) {
        failed_path = applications;
        return false;
    }
    return true;
}

}  // namespace basetool
