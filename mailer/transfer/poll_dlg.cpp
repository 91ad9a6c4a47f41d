#include "mailer/transfer/poll_dlg.h"

#include "core/address/address_resolution.h"
#include "core/address/address_text.h"
#include "core/address/fido_address.h"
#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/msgbase/boss_lookup.h"
#include "core/settings/base_paths.h"
#include "core/text/text_trim.h"
#include "core/util/path_helpers.h"
#include "mailer/status/mailer_status_service.h"
#include "mailer/transfer/text_format.h"
#include "mailproc/packets/packet_file.h"
#include "platform/ui/message_box.h"
#include "platform/ui/template_registry.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
namespace pw = platform::win;
using D = CPollDlg;

constexpr int kTranslated[] = {D::kSystemLabel, D::kOk, D::kCancel};
const ui::TemplateRegistration kRegistration{&CPollDlg::Template, kTranslated};

mailproc::FtnAddress Ftn(const std::string& text)
{
    int zone = 0, net = 0, node = 0, point = 0;
    (void)core::ParseAddress(text, zone, net, &node, &point);
    return {static_cast<std::uint16_t>(zone), static_cast<std::uint16_t>(net), static_cast<std::uint16_t>(node),
            static_cast<std::uint16_t>(point)};
}

}  // namespace

std::string OwnAddressToward(const std::string& address)
{
    std::string line;
    if (core::FindBossLineByAddress(address, line))
        return core::BossLineField(line, core::kBossOwnAddress);
    std::string first;
    return core::GetBossLine(0, first) ? core::BossLineField(first, core::kBossOwnAddress) : std::string();
}

std::string WritePollPacket(const std::string& directory, const std::string& own_address, const std::string& address,
                            std::time_t now)
{
    mailproc::PacketRoute route;
    route.own = Ftn(own_address);
    route.destination = Ftn(address);
    std::tm local{};
    localtime_r(&now, &local);
    const auto header = mailproc::BuildPacketHeader(route, local).Bytes();
    std::string bytes(header.begin(), header.end());
    bytes.append(2, '\0');
    const std::string path =
        core::MakePath(directory, TextF("%08X", static_cast<unsigned>(static_cast<std::uint32_t>(now))));
    return pw::WriteFileAtomically(path, bytes, false) == pw::FileError::None ? path : std::string();
}

CPollDlg::CPollDlg() : Dialog(Template()) {}

bool CPollDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    return true;
}

void CPollDlg::OnOK()
{
    std::string address, info;
    int error = 0;
    if (core::ResolveAddress(core::Trimmed(Text(kSystem)), address, info, true, false, false, &error, false, false) !=
        1) {
        (void)core::ShowMessage("W_NOFSFIM");
        return;
    }
    core::CFidoAddress fido(address);
    std::string dir_name;
    fido.GetDirName(&dir_name);
    const std::string directory = core::MakePath(core::OutboundPath(), dir_name);
    if (pw::PathExists(directory)) {
        (void)core::ShowMessage("M_PSAE", address);
        return;
    }
    (void)pw::CreateDirectoryPath(directory);
    if (WritePollPacket(directory, OwnAddressToward(address), address, std::time(nullptr)).empty()) {
        (void)core::ShowMessage("E_CANTCREATEDUMMY", directory);
        return;
    }
    MailerStatusService& window = MailerStatus();
    if (ui::Dialog* shown = window.Window(); shown && !shown->IsWindowVisible())
        window.ToggleWindow();
    window.UpdateIndicators(true);
    EndDialog(ui::kIdOk);
}

}  // namespace mailer
