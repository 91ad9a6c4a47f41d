#pragma once
// The shown mail out of the reader: printed through the print command, appended or saved to a text file, and
// copied to the clipboard (the selected lines, or the whole mail in its clipboard form).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/commands/mail_text_forms.h"

namespace reader {

class MainWindowPort;

inline constexpr const char* kPrintFileName = "veskmail.prn";
// What the print command is when `PrintCommand` is unset or still holds a default of the other platform.
inline constexpr const char* kDefaultPrintCommand = "lpr %s";

// The shown mail as the commands export it: the area, the header fields, the display lines with their
// selection and the code page they are shown in.
ShownText CurrentShownText(MainWindowPort& window);

// The print command of the profile as an argument vector for the print file: `PrintCommand` (section Print),
// split into words, each "%s" replaced by the file's path as one argument.
std::vector<std::string> PrintCommandArgs(std::string_view print_file);

// PrintCurrentMail: the mail (or its selected lines) into "veskmail.prn" in the data folder, in ANSI when
// shown in OEM and `AlwaysAnsi` is on, and the print command started on it ("E_COPSF" when the file cannot be
// made; a command that cannot be started is logged). 1 when the file was written.
int PrintCurrentMail(MainWindowPort& window);

// AppendMailToFile: the mail (or its selected lines) appended in OEM, without CRs ("E_COSSF" with the name
// when the file cannot be opened). 1 when written.
int AppendMailToFile(MainWindowPort& window, const std::string& file);

// Save mail to a file: the save-file dialog (starting with the name chosen last in this run), the file-exists
// prompt for an existing file (append, overwrite or cancel), then the mail without CRs in OEM; with_selection:
// only the selected lines when there are any.
void SaveMailToFile(MainWindowPort& window, bool with_selection);

// How an existing file is to be written: asked with the file-exists prompt; a new file is written new.
enum class ExistingFile { WriteNew, Append, Cancel };
ExistingFile AskExistingFile(const std::string& path);
// Asks the save-file dialog with the remembered name of that command; nullopt when cancelled. The current
// folder is the data folder again afterwards.
std::optional<std::string> ChooseTextFile(std::string& remembered);
// The save-file dialog, then for an existing file the file-exists prompt: the file and how to write it;
// nullopt when either is cancelled.
struct FileToWrite
{
    std::string path;
    bool append = false;
};
std::optional<FileToWrite> ChooseFileToWrite(std::string& remembered);

// Copy selection: the selected lines into the clipboard (nothing without a selection).
void CopySelection(MainWindowPort& window);
// Copy mail: the mail shown again keeping the selection, then its clipboard form.
void CopyMail(MainWindowPort& window);

}  // namespace reader
