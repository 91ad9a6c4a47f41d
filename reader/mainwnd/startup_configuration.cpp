#include "reader/mainwnd/startup_configuration.h"

#include <cstdlib>
#include <cstring>

#include "core/catalog/tcpip_errors.h"
#include "core/config/defaults_file.h"
#include "core/config/program_lists.h"
#include "core/costs/cost_lists.h"
#include "core/costs/cost_log.h"
#include "core/lang/mailer_quips.h"
#include "core/lang/ui_language.h"
#include "core/lines/line_lists.h"
#include "core/lines/modem_settings.h"
#include "core/logs/nodelist_lock.h"
#include "core/mail/kludge_lists.h"
#include "core/mail/mail_templates.h"
#include "core/mail/reader_state.h"
#include "core/msgbase/area_purge.h"
#include "core/msgbase/boss_lookup.h"
#include "core/msgbase/user_area_order.h"
#include "core/packers/packer_table.h"
#include "core/remote/remote_link.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "core/setup/area_cfg_dlg.h"
#include "core/sound/sound_events.h"
#include "core/text/text_splitters.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/lines/line_library_service.h"
#include "mailproc/events/event_scheduler_service.h"
#include "mailproc/jobs/job_threads_service.h"
#include "mailproc/tic/tic_echoes.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "reader/lists/subject_columns.h"
#include "reader/lists/subject_rules.h"
#include "reader/mainwnd/configuration_lists.h"
#include "reader/mainwnd/main_window_services.h"
#include "reader/reading/reader_switches.h"
#include "reader/reading/sender_location.h"
#include "reader/search/result_format.h"

namespace reader {

namespace {

constexpr const char* kPrintSpoolFile = "veskmail.prn";

core::CConfigList LoadedList(const char* name)
{
    core::CConfigList list;
    (void)list.LoadList(name, 0);
    return list;
}

}  // namespace

int LoadStartupConfiguration(const MainWindowServices& services, RunBlocks& blocks)
{
    using core::ProfileSection;
    ConfigurationLists& lists = StartupLists();

    // 1. The serial library's ISDN status block.
    blocks.isdn.fill(0);
    services.lines->IsdnSetStatusBlock(&blocks.isdn);
    // 2. No print spool is left from an earlier run; a fresh random sequence.
    (void)platform::win::DeleteFile(kPrintSpoolFile);
    std::srand(platform::win::TickCount());
    // 3. The time of the last call.
    core::LoadLastCallTime();
    // 4. Colours.
    core::LoadColorSettings();
    // 5. The pending purges, the shown area, the split.
    core::PendingPurges().Clear();
    core::CurrentArea() = core::CurrentAreaState{};
    const int scale = core::ProfileGetInt(ProfileSection::Common, "Scale", 40);
    // 6. The reader's and editor's switches.
    core::LoadEditorSettings();
    // 7. The job mutex of the purger, the tosser and the outgoing mailer; the area dialog asks the same jobs
    // before it changes an area.
    services.jobs->BindJobMutex(&blocks.job_mutex);
    core::SetAreaJobsRunningTest([jobs = services.jobs] { return jobs->PurgerRunning() || jobs->TosserRunning(); });
    // 8. Sounds and the mail templates.
    core::LoadSoundEvents(core::SoundEventTable(), false);
    core::LoadHeaderTemplates(lists.header_templates);
    core::LoadFooterTemplates(lists.footer_templates);
    core::LoadOriginTemplates(lists.origin_templates);
    // 9. The redial settings.
    core::LoadRedialList();
    // 10. The lists of the lines, the editor, the events and the searches.
    (void)lists.isdn.LoadList("isdn.cfg", 0);
    core::SetIsdnAcceptList(LoadedList(core::kIsdnAcceptFile));
    (void)lists.receivers.LoadList("receiver.cfg", 0);
    (void)services.events->EventList().LoadList(mailproc::kEventListFile, 0);
    core::SetDialBreakList(LoadedList(core::kDialBreakFile));
    (void)core::TypingReplacementList().LoadTextList("TextRepl.def", 0, '\t');
    core::SetIncomingTimesList(LoadedList(core::kIncomingTimesFile));
    (void)lists.request_tool.LoadList("exfrtool.cfg", 0);
    {
        std::lock_guard lock(core::UserAreaOrderLock());
        (void)core::UserAreaOrderList().LoadList(core::kUserAreaOrderFile, 0);
    }
    (void)core::GatewayTemplateList().LoadList("ingate.cfg", 0);
    (void)mailproc::LoadTicEchoes();  // "tics.cfg"
    (void)lists.icon_order.LoadList("iconord.cfg", 0);
    mailer::LoadFaxSettings();  // "faxcfg.cfg", four lines at least
    LoadLocationLists();        // "Cities.def", "Emails.def"
    // 11. Own addresses and aliases.
    core::CConfigList akas;
    const std::string aka_text = core::ProfileGetString(ProfileSection::Common, "Akas", "");
    if (!aka_text.empty())
        akas.SplitByChar(aka_text, ',', false);
    core::SetOwnAkaList(akas);
    core::SplitCommaList(core::ProfileGetString(ProfileSection::Common, "Aliases", ""), lists.aliases);
    // 12. The packers.
    core::LoadPackerTable(false);
    // 14. Call costs.
    core::LoadCostLists();  // "costbase.cfg", "costuser.cfg"
    // 15. The remote monitor.
    core::LoadRemoteLinkSettings();
    if (!core::StartRemoteLink())
        core::ShowTcpIpError(core::RemoteLinkErrorCode());
    // 16. The result display of the extended search ("resudisp.cfg", the default when empty).
    LoadResultFormat();
    // 17. Address book, nodelists, carbon copies, conversions, phone translations.
    (void)lists.address_book.LoadList("adrbook.cfg", 0);
    (void)lists.nodelists.LoadList("nodelist.cfg", 0);
    (void)lists.carbon_copies.LoadList(core::kCarbonCopyFile, 0);
    (void)core::CharConversionList().LoadTextList(core::kCharConversionFile, 0, '\t');
    (void)core::PhoneTranslationList().LoadList("teltrans.cfg", 0);
    // 18. Mailer quips, the nodelist index lock, the modem block for the mailer.
    core::LoadMailerQuips();
    core::InitNodelistLock();
    services.lines->BindModemSettings(&blocks.modem, &blocks.detected_modems);
    // 19. The program is up.
    (void)core::PlaySoundEvent("APPLICATION_START", 0);
    // 20. The first modem's settings.
    blocks.modem.fill(0);
    const std::string modem_path = core::ModemConfigPath(0);
    if (!platform::win::IsFile(modem_path))
        (void)core::RestoreDefaultFile("modem.cfg", modem_path);
    std::string modem;
    if (platform::win::ReadWholeFile(modem_path, modem, blocks.modem.size()) == platform::win::FileError::None)
        std::memcpy(blocks.modem.data(), modem.data(), std::min(modem.size(), blocks.modem.size()));
    // 21. The reader's switches and the subject columns.
    LoadReaderSwitches();
    LoadSubjectColumns();
    // 22. Kludges hidden from the display, and those added to new mails.
    core::CConfigList hidden;
    core::LoadHiddenKludges(hidden, false);
    core::SetHiddenKludges(hidden);
    core::CConfigList extra;
    const std::string extra_text = core::ProfileGetString(ProfileSection::Editor, "ExtraKludges", "");
    if (!extra_text.empty())
        extra.SplitByChar(extra_text, ';', false);
    core::SetExtraKludges(extra);
    // 23. The subject colouring rules.
    LoadSubjectRules();
    return scale;
}

}  // namespace reader
