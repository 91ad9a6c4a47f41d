// Stands in for the reader's main window in builds that do not have it.
#include "app/main_window_absent.h"

#include <cstdio>

#include "app/main_window_entry.h"
#include "core/lang/ui_language.h"
#include "core/msgbase/area_database.h"
#include "core/remote/remote_link.h"
#include "core/setup/station_identity.h"
#include "core/sound/sound_events.h"
#include "core/config/config_list.h"
#include "platform/ui/message_box.h"
#include "platform/win/path_names.h"

namespace app {

const platform::ui::DialogTemplate& CReaderAbsentDlg::Template()
{
    using namespace platform::ui;
    static const DialogTemplate t{0, "Vesk", "IDD_NO_READER", {0, 0, 240, 86}, {
        {Kind::Static, kText,  {10, 10, 220, 48}},
        {Kind::Button, kClose, {94, 64, 52, 14}, "Close", style::Default},
    }, dialog_style::CenterOnDesktop};
    return t;
}

CReaderAbsentDlg::CReaderAbsentDlg() : Dialog(Template()) {}

bool CReaderAbsentDlg::OnInitDialog()
{
    SetText(kText, core::LangText2("The station is set up and its message base is open, but the reader window is "
                                   "not part of this build of Vesk.\r\nClose this window to end the program.",
                                   "Станция настроена и база сообщений открыта, но окно чтения почты в эту "
                                   "сборку Vesk не входит.\r\nЗакройте это окно, чтобы завершить программу."));
    SetText(kClose, core::LangText2("Close", "Закрыть"));
    return true;
}

}  // namespace app

namespace reader {

int RunMainWindow(const std::vector<std::string>&)
{
    std::fprintf(stderr, "vesk: started on %s; this build has no reader window, so only a notice is shown\n",
                 platform::win::ToSystemText(core::DataDirectory()).c_str());
    core::LoadSoundEvents(core::SoundEventTable(), false);
    app::CReaderAbsentDlg window;
    const int result = window.DoModal();
    // The main window's exit path, as far as this run got.
    core::DbCloseAreas();
    core::DbCloseAreaFiles();
    (void)core::StopRemoteLink();
    (void)core::PlaySoundEvent("APPLICATION_END", 0);
    std::fprintf(stderr, "vesk: ended\n");
    return result;
}

}  // namespace reader
