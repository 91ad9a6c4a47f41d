#pragma once
// The application object: start-up settles the data directory, the station's code pages and the profile,
// refuses folders the station's code page cannot spell and a second start on the same message base, runs the
// quick setup when the station is not set up, opens the message base, loads the archive libraries and runs the
// main window; the exit frees the libraries. A start-up that ends with a refusal ends with a non-zero status.

#include <functional>
#include <string>
#include <vector>

#include "app/archive_libraries.h"
#include "platform/win/file.h"

namespace app {

// Runs the main window modally with the command line's words.
using MainWindowRunner = std::function<int(const std::vector<std::string>&)>;

class CPointApp
{
public:
    // arguments: the words behind the program name; shipped_directory: the folder of the data files that come
    // with the program (platform::win::ProgramDataSystemDirectory); both as the system gives them (UTF-8): they
    // are spelt in the station's code page once it is known.
    CPointApp(std::vector<std::string> arguments, std::string shipped_directory, MainWindowRunner main_window = {});

    // Runs the whole start-up and, when it succeeds, the main window; false always (the process ends after it).
    bool InitInstance();
    // Frees the libraries; the process's exit code: 0 after a run or a cancelled quick setup, kExitRefused
    // after a start-up that was refused.
    int ExitInstance();
    static constexpr int kExitRefused = 1;

    const std::string& DataDirectoryPath() const { return m_data_directory; }
    const ArchiveLibraries& Libraries() const { return m_libraries; }

private:
    bool SettleCodePages();
    void SpellArguments();
    bool SettleProfile();
    bool FolderSettingsSpelled();
    bool Refuse();
    bool MessageBaseInUse() const;
    bool NeedsQuickSetup() const;
    bool RunQuickSetup();
    bool OpenMessageBase();
    void HoldMessageBase();
    void RestoreDirectory();

    std::vector<std::string> m_system_arguments;
    std::vector<std::string> m_arguments;  // in the station's ANSI page
    std::string m_shipped_directory;       // as the system names it
    MainWindowRunner m_main_window;
    std::string m_system_data_directory;
    std::string m_data_directory;   // in the station's ANSI page
    std::string m_saved_directory;  // as the system names it
    bool m_directory_changed = false;
    int m_exit_code = 0;
    ArchiveLibraries m_libraries;
    // "00000000.hdr" held for the run, so that a second start and the base tool see this one.
    platform::win::File m_in_use;
};

}  // namespace app
