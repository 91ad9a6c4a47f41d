#include "app/point_app.h"

#include <optional>
#include <utility>

#include "app/application_commands.h"
#include "app/command_line.h"
#include "core/address/node_lookup_service.h"
#include "core/catalog/catalog_boxes.h"
#include "core/catalog/shipped_files.h"
#include "core/catalog/show_message.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/settings/base_paths.h"
#include "core/settings/profile_settings.h"
#include "core/setup/quick_setup_dlg.h"
#include "core/setup/setup_texts.h"
#include "core/setup/station_code_pages.h"
#include "core/setup/station_identity.h"
#include "core/util/path_helpers.h"
#include "mailer/bbs/bbs_shipped_files.h"
#include "mailer/costs/call_cost_service.h"
#include "mailer/protocols/zmodem/zmodem_library_engine.h"
#include "mailer/session/call_system.h"
#include "mailer/status/mailer_status_window.h"
#include "mailer/transfer/transfer_dialogs.h"
#include "mailproc/events/event_flags.h"
#include "mailproc/nodelist/nodelist_lookup_service.h"
#include "mailproc/tosser/tosser_run.h"
#include "platform/ui/message_box.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "reader/mailops/template_import.h"
#include "reader/mainwnd/run_main_window.h"
#include "reader/multimedia/picture_window.h"
#include "reader/toolbar/floating_bar_dlg.h"

namespace app {
namespace {

constexpr const char* kProfileName = "vesk.ini";
// The header file of the first area; a running station holds it open, shared for reading only.
constexpr const char* kInUseFile = "00000000.hdr";

platform::win::OpenMode ReadMode(platform::win::FileShare share, platform::win::FileDisposition disposition)
{
    platform::win::OpenMode mode;
    mode.access = platform::win::FileAccess::Read;
    mode.share = share;
    mode.disposition = disposition;
    return mode;
}

// The main window with the application's command table behind its own.
int RunStationMainWindow(const std::vector<std::string>& args)
{
    reader::MainWindowServices services;
    services.application_commands = AddApplicationCommands;
    reader::CFloatingBarDlg floating_toolbar;
    const reader::FloatingToolbarRegistration floating_dialogs(floating_toolbar);
    services.floating_toolbar = &floating_toolbar;
    services.picture_window = &reader::ThePictureWindow();
    return reader::RunMainWindow(args, std::move(services));
}

}  // namespace

CPointApp::CPointApp(std::vector<std::string> arguments, std::string shipped_directory, MainWindowRunner main_window)
    : m_system_arguments(std::move(arguments)), m_shipped_directory(std::move(shipped_directory)),
      m_main_window(main_window ? std::move(main_window) : MainWindowRunner(RunStationMainWindow))
{
}

bool CPointApp::InitInstance()
{
    // Messages of every library reach the user in the catalog's boxes; the address code of core finds systems
    // through the nodelist's look-up.
    core::SetMessageReporter(&core::CatalogBoxes());
    core::SetNodeLookupService(&mailproc::NodelistLookupService());
    // Answered calls and the BBS transfer through the protocol library, on the station's ZModem engine.
    mailer::InstallZModemLibrary();
    // Outgoing calls are charged by the station's tariffs.
    mailer::InstallCallCostService();
    // Outgoing calls run the station's call session; an event's dial delay ends when the scheduler stops.
    static mailer::OutboundCallSystem calls([] { return mailproc::EventManagerFlags().stop != 0; });
    mailer::SetCallSystemService(&calls);
    // The bad-transfer list, the call histories and the poll dialog for the menus.
    mailer::RegisterTransferDialogs();
    // The mailer window with the outbound queue, created by the main window.
    mailer::InstallMailerStatusWindow();
    // The tosser runs the command files that other programs drop into IMPORT.
    mailproc::SetImportTemplateDirectory(reader::ImportTemplateDirectory);
    // Pictures and sounds that mails name.
    reader::InstallMultimedia();
    if (!SettleCodePages())
        return Refuse();
    (void)platform::win::CreateDirectoryPath(m_data_directory);
    if (!SettleProfile() || !FolderSettingsSpelled())
        return Refuse();
    if (MessageBaseInUse()) {
        core::ShowPlainBox(core::AlreadyRunningText());
        return Refuse();
    }

    m_saved_directory = platform::win::CurrentSystemDirectory();
    m_directory_changed = platform::win::SetCurrentDirectory(m_data_directory);
    // The catalog and the language file come with the program; the user's own copies are kept.
    (void)core::CopyMissingShippedFiles(platform::win::FromSystemName(m_shipped_directory), core::BasePath());

    if (NeedsQuickSetup()) {
        if (!RunQuickSetup()) {
            RestoreDirectory();
            return false;
        }
        // The language chosen may have brought its code pages: the run's texts are spelt in them.
        m_data_directory = core::DataDirectory();
        SpellArguments();
    }
    // The BBS's texts, menus and screens come with the program too, spelt in the station's OEM code page (which
    // the quick setup may just have chosen).
    (void)mailer::CopyMissingBbsFiles(
        platform::win::JoinPath(platform::win::FromSystemName(m_shipped_directory), "bbs"), core::BasePath());
    core::LoadStationIdentity();
    if (!OpenMessageBase()) {
        RestoreDirectory();
        return Refuse();
    }
    HoldMessageBase();
    m_libraries.LoadAll();

    (void)m_main_window(m_arguments);
    RestoreDirectory();
    return false;
}

int CPointApp::ExitInstance()
{
    m_in_use.Close();
    m_libraries.FreeAll();
    return m_exit_code;
}

bool CPointApp::Refuse()
{
    m_exit_code = kExitRefused;
    return false;
}

bool CPointApp::SettleCodePages()
{
    namespace pw = platform::win;
    m_system_data_directory =
        ChooseDataDirectory(m_system_arguments, DefaultDataDirectory(), pw::CurrentSystemDirectory());
    // The profile is named in a pair that spells the data directory while the station's own pair is read from
    // it; a name no pair spells has no profile to read.
    std::optional<pw::CodePagePair> spelling;
    for (const pw::CodePagePair pair : {pw::CurrentCodePages(), core::CodePagesForLanguage(core::kLangRussian),
                                        core::CodePagesForLanguage(core::kLangEnglish)}) {
        if (pw::CanSpellSystemName(m_system_data_directory, pair.ansi)) {
            spelling = pair;
            break;
        }
    }
    pw::CodePagePair station = pw::DefaultCodePages();
    if (spelling) {
        pw::SetCodePages(*spelling);
        station = core::StationCodePages(core::MakePath(pw::FromSystemName(m_system_data_directory), kProfileName));
    }
    pw::SetCodePages(station);
    if (!pw::CanSpellSystemName(m_system_data_directory, station.ansi)) {
        // Start-up ends here: the box may show the name in a page that spells it, as the station cannot.
        if (spelling)
            pw::SetCodePages(*spelling);
        core::ShowPlainBox(core::UnspelledFolderText(pw::FromSystemName(m_system_data_directory),
                                                     core::DataFolderText(), pw::CodePageName(station.ansi)));
        return false;
    }
    m_data_directory = pw::FromSystemName(m_system_data_directory);
    SpellArguments();
    return true;
}

void CPointApp::SpellArguments()
{
    m_arguments.clear();
    for (const std::string& word : m_system_arguments)
        m_arguments.push_back(platform::win::FromSystemName(word));
}

bool CPointApp::SettleProfile()
{
    const std::string profile = core::MakePath(m_data_directory, kProfileName);
    {
        // Created empty when missing, readable by the user only: it will hold the boss passwords.
        platform::win::OpenMode mode =
            ReadMode(platform::win::FileShare::None, platform::win::FileDisposition::OpenAlways);
        mode.owner_only = true;
        platform::win::File file;
        (void)file.Open(profile, mode);
    }
    core::SetProfileFileName(profile);
    core::SetDataDirectory(m_data_directory);
    core::LoadBasePaths(m_data_directory);
    if (!platform::win::IsFile(profile)) {
        core::ShowPlainBox(core::NoProfileText(profile));
        return false;
    }
    return true;
}

bool CPointApp::FolderSettingsSpelled()
{
    const auto unspelled = core::FirstUnspelledFolderSetting();
    if (!unspelled)
        return true;
    core::ShowPlainBox(core::UnspelledFolderText(unspelled->folder, unspelled->key,
                                                 platform::win::CodePageName(platform::win::CurrentCodePages().ansi)));
    return false;
}

bool CPointApp::MessageBaseInUse() const
{
    const std::string folder = core::ProfileGetString(core::ProfileSection::Common, "MsgBasePath",
                                                      core::MakePath(m_data_directory, "MSGBASE"));
    if (folder.empty())
        return false;
    platform::win::File probe;
    const platform::win::FileError error =
        probe.Open(core::MakePath(folder, kInUseFile),
                   ReadMode(platform::win::FileShare::None, platform::win::FileDisposition::OpenExisting));
    return error == platform::win::FileError::SharingViolation;
}

bool CPointApp::NeedsQuickSetup() const
{
    if (!platform::win::IsFile(kProfileName))
        return true;
    if (core::ProfileGetInt(core::ProfileSection::Common, "Initialization", 0) != 0)
        return true;
    if (core::ProfileGetString(core::ProfileSection::Common, "MsgBasePath", "").empty())
        return true;
    return HasInitSwitch(m_arguments);
}

bool CPointApp::RunQuickSetup()
{
    core::CQuickSetupDlg setup(m_data_directory);
    if (setup.DoModal() != platform::ui::kIdOk)
        return false;
    core::ProfileDeleteKey(core::ProfileSection::Common, "Initialization");
    core::ProfileWriteInt(core::ProfileSection::Common, "LeftToolbar", 1, true);
    core::LoadBasePaths(m_data_directory);
    return true;
}

bool CPointApp::OpenMessageBase()
{
    (void)core::BackupAreaFile(core::kAreaListName, "areass.wwd", true);
    if (core::DbLoadAreas(true) != core::AREADB_OK) {
        (void)core::ShowMessage("E_OPENADESC");
        return false;
    }
    if (core::DbCreateDefaultAreas() != core::AREADB_OK) {
        (void)core::ShowMessage("E_CANOTCRDEFAULT");
        return false;
    }
    return true;
}

void CPointApp::HoldMessageBase()
{
    // The first area's files are opened now (the main window shows that area first), which creates them in a
    // new base; the marker file is then held whichever area it belongs to. It is created when no area has it
    // (the first area was given another number): an empty header file, which an area of that number reads as
    // empty, and which a new area may take, as it takes any empty files that no area names.
    (void)core::DbOpenAreaFiles(0);
    (void)m_in_use.Open(core::MakePath(core::MsgBasePath(), kInUseFile),
                        ReadMode(platform::win::FileShare::ReadWrite, platform::win::FileDisposition::OpenAlways));
}

void CPointApp::RestoreDirectory()
{
    if (m_directory_changed)
        (void)platform::win::SetCurrentDirectory(platform::win::FromSystemName(m_saved_directory));
    m_directory_changed = false;
}

}  // namespace app
