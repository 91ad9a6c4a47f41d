#include "mailproc/scanner/attach_files.h"

#include <cstdio>

#include "core/text/text_splitters.h"
#include "core/util/path_helpers.h"
#include "mailer/outbound/outbound_lists.h"
#include "mailer/outbound/outbound_paths.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace mailproc {

namespace pw = platform::win;

namespace {

std::string Format(const char* format, int n, const std::string& text)
{
    char line[600];
    if (n > 0)
        std::snprintf(line, sizeof line, format, n, text.c_str());
    else
        std::snprintf(line, sizeof line, format, text.c_str());
    return line;
}

}  // namespace

std::string AttachFilesToXfer(const std::string& outbound_dir, const core::MailHeader& mail,
                              std::vector<std::string>& log)
{
    log.push_back("     Attached fls:");
    (void)pw::CreateDirectoryPath(outbound_dir);
    const std::string list = core::MakePath(outbound_dir, mailer::kXferListName);
    const std::string subject = mail.subject.Get();
    std::string names;
    int n = 0;
    for (const auto word : core::WhiteSpaceWords(subject, kMaxAttachedFiles)) {
        ++n;
        const std::string path = pw::OemToAnsi(word);
        if (mailer::XferListNames(list, path))
            log.push_back(Format("File %s already attached", 0, path));
        else if (mailer::AppendListLine(list, path))
            log.push_back(Format("[%d] %s", n, path));
        else
            log.push_back(Format("Cannot attach %s", 0, path));
        names += core::GetFileNamePart(word) + " ";
    }
    while (!names.empty() && names.back() == ' ')
        names.pop_back();
    return names;
}

}  // namespace mailproc
