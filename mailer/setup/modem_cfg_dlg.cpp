#include "mailer/setup/modem_cfg_dlg.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "core/catalog/show_message.h"
#include "core/dialogs/dialog_texts.h"
#include "core/dialogs/help_topic.h"
#include "core/util/byte_fields.h"
#include "mailer/lines/line_library_service.h"
#include "mailer/setup/modem_select_dlg.h"
#include "mailer/transfer/modem_detection.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/template_registry.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

namespace ui = platform::ui;
using D = CModemCfgDlg;

constexpr int kTranslated[] = {
    D::kInit1Label,    D::kInit2Label,    D::kInit3Label, D::kDialLabel, D::kAnswerLabel, D::kComLabel,
    D::kSpeedLabel,    D::kFlowFrame,     D::kRtsCts,     D::kXonXoff,   D::kDataFrame,   D::kParityFrame,
    D::kParityNone,    D::kParityOdd,     D::kParityEven, D::kStopFrame, D::kDialFrame,   D::kCommand1Label,
    D::kCommand2Label, D::kCommand3Label, D::kRetrieve,   D::kSave,      D::kCancel,      D::kHelp,
};
const platform::ui::TemplateRegistration kRegistration{&CModemCfgDlg::Template, kTranslated};

constexpr int kComPorts = 8;
constexpr int kFailurePauseMs = 500;
constexpr std::size_t kMaxDatabaseSize = 1024 * kModemDatabaseRecordSize;
// The serial devices a modem may hang on, in the order they are offered.
constexpr const char* kDevicePrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};

InstalledModemSource& Source()
{
    static InstalledModemSource source;
    return source;
}

// Every /dev/ttyS*, ttyUSB* and ttyACM*, each kind by its number.
std::vector<std::string> SerialDevices()
{
    std::vector<std::string> devices;
    for (const char* prefix : kDevicePrefixes) {
        std::vector<std::pair<long, std::string>> found;
        for (const platform::win::FoundFile& f : platform::win::FindFiles(std::string("/dev/") + prefix + "*")) {
            const std::string rest = f.name.substr(std::min(f.name.size(), std::string_view(prefix).size()));
            if (!f.name.starts_with(prefix) || rest.empty() ||
                !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            found.emplace_back(std::strtol(rest.c_str(), nullptr, 10), "/dev/" + f.name);
        }
        std::sort(found.begin(), found.end());
        for (auto& [number, path] : found)
            devices.push_back(std::move(path));
    }
    return devices;
}

core::ModemKey InstalledModems()
{
    if (Source())
        return Source()();
    return core::SystemModemTree(SerialDevices(), ComDeviceSetting);
}

// The names of the records of the modem database; none without it.
std::vector<std::string> DatabaseNames()
{
    std::string bytes;
    if (platform::win::ReadWholeFile(kModemDatabaseName, bytes, kMaxDatabaseSize) != platform::win::FileError::None)
        return {};
    std::vector<std::string> names;
    for (const ModemDatabaseRecord& r : DecodeModemDatabase(core::le::AsBytes(bytes)))
        names.push_back(r.name);
    return names;
}

// The first modem's record into the shared one: its defaults while it has no file.
void ReloadFirstModem()
{
    if (core::LoadModemConfig(0, nullptr) == 0)
        core::SetSharedModemSettings(core::DefaultModemSettings());
}

// "%d" of a text: its leading number, 0 when it has none.
int LeadingNumber(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

std::optional<int> ComPortOfText(std::string_view text)
{
    if (text.size() <= 3 || text[3] < '0' || text[3] > '9')
        return std::nullopt;
    return text[3] - '0';
}

void SetInstalledModemSource(InstalledModemSource source)
{
    Source() = std::move(source);
}

CModemCfgDlg::CModemCfgDlg(int second) : Dialog(Template()), m_second(second ? 1 : 0)
{
    On(kRetrieve, ui::Notify::Clicked, [this] { OnRetrieve(); });
    core::WireHelp(*this, kHelp, kHelpContext);
}

bool CModemCfgDlg::OnInitDialog()
{
    core::TranslateDialog(*this, Key(), kTranslated);
    for (const int id : {kInit1, kInit2, kInit3, kDial, kAnswer, kCommand1, kCommand2, kCommand3})
        ui::Edit(*this, id).LimitText(static_cast<int>(core::kModemTextSize) - 1);
    ui::ComboBox com(*this, kComPort);
    for (int n = 1; n <= kComPorts; ++n)
        com.AddString("COM" + std::to_string(n));
    ui::ComboBox speed(*this, kSpeed);
    for (const int s : core::kModemSpeeds)
        speed.AddString(std::to_string(s));
    ui::ComboBox names(*this, kName);
    for (const std::string& name : DatabaseNames())
        names.AddString(name);
    core::ModemSettings settings = core::DefaultModemSettings();
    if (core::LoadModemConfig(m_second, nullptr) == 1)
        settings = core::SharedModemSettings();
    else
        core::SetSharedModemSettings(settings);
    names.SetCurSel(settings.name.empty() ? -1 : names.FindStringExact(settings.name));
    Show(settings);
    return true;
}

void CModemCfgDlg::Show(const core::ModemSettings& s)
{
    SetText(kInit1, s.init1);
    SetText(kInit2, s.init2);
    SetText(kInit3, s.init3);
    SetText(kDial, s.dialCommand);
    SetText(kAnswer, s.answerCommand);
    SetText(kCommand1, s.command1);
    SetText(kCommand2, s.command2);
    SetText(kCommand3, s.command3);
    ui::ComboBox(*this, kComPort).SetCurSel(s.comPort >= 1 && s.comPort <= kComPorts ? s.comPort - 1 : -1);
    SelectSpeed(s.speed);
    SetCheck(kRtsCts, s.rtsCts);
    SetCheck(kXonXoff, s.xonXoff);
    SetCheck(kData8, s.dataBits8);
    SetCheck(kData7, s.dataBits7);
    SetCheck(kParityNone, s.parityNone);
    SetCheck(kParityOdd, s.parityOdd);
    SetCheck(kParityEven, s.parityEven);
    SetCheck(kStop1, s.stopBits1);
    SetCheck(kStop2, s.stopBits2);
}

void CModemCfgDlg::SelectSpeed(int speed)
{
    const auto at = std::find(core::kModemSpeeds.begin(), core::kModemSpeeds.end(), speed);
    ui::ComboBox(*this, kSpeed)
        .SetCurSel(at == core::kModemSpeeds.end() ? -1 : static_cast<int>(at - core::kModemSpeeds.begin()));
}

void CModemCfgDlg::OnOK()
{
    core::ModemSettings s;
    ui::ComboBox names(*this, kName);
    s.name = names.CurSel() < 0 ? std::string() : names.Text(names.CurSel());
    s.init1 = Text(kInit1);
    s.init2 = Text(kInit2);
    s.init3 = Text(kInit3);
    s.dialCommand = Text(kDial);
    s.answerCommand = Text(kAnswer);
    s.command1 = Text(kCommand1);
    s.command2 = Text(kCommand2);
    s.command3 = Text(kCommand3);
    ui::ComboBox com(*this, kComPort);
    const std::optional<int> port = ComPortOfText(com.CurSel() < 0 ? std::string() : com.Text(com.CurSel()));
    if (!port) {
        (void)core::ShowMessage("E_NOCOMSEL");
        return;
    }
    s.comPort = *port;
    s.speed = LeadingNumber(Text(kSpeed));
    s.rtsCts = GetCheck(kRtsCts) ? 1 : 0;
    s.xonXoff = GetCheck(kXonXoff) ? 1 : 0;
    s.dataBits8 = GetCheck(kData8) ? 1 : 0;
    s.dataBits7 = GetCheck(kData7) ? 1 : 0;
    s.parityNone = GetCheck(kParityNone) ? 1 : 0;
    s.parityOdd = GetCheck(kParityOdd) ? 1 : 0;
    s.parityEven = GetCheck(kParityEven) ? 1 : 0;
    s.stopBits1 = GetCheck(kStop1) ? 1 : 0;
    s.stopBits2 = GetCheck(kStop2) ? 1 : 0;
    switch (core::SaveModemConfig(m_second, s)) {
    case core::ModemSaveResult::Saved: break;
    case core::ModemSaveResult::CannotCreate: (void)core::ShowMessage("E_CANTSAVMOD"); return;
    case core::ModemSaveResult::WriteFailed: (void)core::ShowMessage("E_CANTSAVMOD"); break;
    }
    ReloadFirstModem();
    EndDialog(kSave);
}

void CModemCfgDlg::OnCancel()
{
    ReloadFirstModem();
    EndDialog(kCancel);
}

void CModemCfgDlg::OnRetrieve()
{
    bool failed = false;
    try {
        Retrieve(InstalledModems());
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) {
        platform::win::SleepMs(kFailurePauseMs);
        (void)core::ShowMessage("E_MODDETFAILU");
    }
}

void CModemCfgDlg::Retrieve(const core::ModemKey& tree)
{
    core::CConfigList& detected = DetectedModemList();
    detected.Assign(core::InstalledModemLines(tree));
    if (detected.IsEmpty()) {
        (void)core::ShowMessage("E_NOTAPIFOUND");
        return;
    }
    CModemSelectDlg select(detected.Items(), this);
    if (select.DoModal() != CModemSelectDlg::kUse)
        return;
    const std::string& choice = select.Choice();
    const std::size_t tab = choice.find('\t');
    const core::ModemKey* modem =
        choice.size() < 2 || tab == std::string::npos ? nullptr : core::FindModemKey(tree, choice.substr(tab + 1));
    if (!modem) {
        (void)core::ShowMessage("E_NOTAPIFOUND");
        return;
    }
    const core::RetrievedModem got = core::RetrieveInstalledModem(*modem);
    if (got.com_port)
        ui::ComboBox(*this, kComPort).SetCurSel(*got.com_port - 1);
    if (got.speed)
        SelectSpeed(*got.speed);
    if (got.init) {
        SetText(kInit1, (*got.init)[0]);
        SetText(kInit2, (*got.init)[1]);
        SetText(kInit3, (*got.init)[2]);
    }
    if (got.answer)
        SetText(kAnswer, *got.answer);
}

}  // namespace mailer
