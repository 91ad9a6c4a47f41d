#pragma once
// The application object: start-up settles the data directory and the profile, refuses a second start on the
// same message base, runs the quick setup when the station is not set up, opens the message base, loads the
// archive libraries and runs the main window; the exit frees the libraries.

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
    // with the program (platform::win::ProgramDataDirectory).
    CPointApp(std::vector<std::string> arguments, std::string shipped_directory, MainWindowRunner main_window = {});

    // Runs the whole start-up and, when it succeeds, the main window; false always (the process ends after it).
    bool InitInstance();
    // Frees the libraries; the process's exit code.
    int ExitInstance();

    const std::string& DataDirectoryPath() const { return m_data_directory; }
    const ArchiveLibraries& Libraries() const { return m_libraries; }

private:
    bool SettleProfile();
    bool MessageBaseInUse() const;
    bool NeedsQuickSetup() const;
    bool RunQuickSetup();
    bool OpenMessageBase();
    void HoldMessageBase();
    void RestoreDirectory();

    std::vector<std::string> m_arguments;
    std::string m_shipped_directory;
    MainWindowRunner m_main_window;
    std::string m_data_directory;
    std::string m_saved_directory;
    bool m_directory_changed = false;
    ArchiveLibraries m_libraries;
    // "00000000.hdr" held for the run, so that a second start and the base tool see this one.
    platform::win::File m_in_use;
};

}  // namespace app
