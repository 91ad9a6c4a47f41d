#include "mailer/listener/dcb_overrides.h"

#include <atomic>
#include <sstream>

#include "core/logs/mailer_log.h"
#include "core/setup/station_identity.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

constexpr std::size_t kMaxFile = 64 * 1024;
constexpr int kHandshake = 2;

std::atomic<bool> g_noted{false};

}  // namespace

DcbControl ParseDcbOverrides(std::string_view text)
{
    DcbControl control;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        std::istringstream fields(line);
        std::string key;
        int value = 0;
        if (!(fields >> key >> value))
            continue;
        key = platform::win::UpperAnsi(key);
        if (key == "OUTXCTS")
            control.outx_cts = (value & 1) != 0;
        else if (key == "OUTXDSR")
            control.outx_dsr = (value & 1) != 0;
        else if (key == "DTR" && value >= 0 && value <= 3)
            control.dtr_control = value;
        else if (key == "DSRSEN")
            control.dsr_sensitivity = (value & 1) != 0;
        else if (key == "RTS" && value >= 0 && value <= 3)
            control.rts_control = value;
    }
    return control;
}

DcbControl ReadDcbOverrides()
{
    std::string text;
    const std::string path = platform::win::JoinPath(core::DataDirectory(), kDcbOverridesName);
    if (core::DataDirectory().empty() ||
        platform::win::ReadWholeFile(path, text, kMaxFile) != platform::win::FileError::None)
        return {};
    return ParseDcbOverrides(text);
}

int DcbFlowFlags(const DcbControl& control)
{
    return control.outx_cts || control.rts_control == kHandshake ? platform::serial::kFlowHardware : 0;
}

void ApplyDcbControl(platform::serial::Port port, const DcbControl& control)
{
    (void)platform::serial::ComSetModemControl(port, control.dtr_control != 0, control.rts_control != 0);
    std::string missing;
    if (control.outx_dsr)
        missing += " OUTXDSR";
    if (control.dsr_sensitivity)
        missing += " DSRSEN";
    if (control.dtr_control == kHandshake)
        missing += " DTR 2";
    if (control.rts_control == 3)
        missing += " RTS 3";
    if (!missing.empty() && !g_noted.exchange(true))
        core::MailerLogLine(std::string(kDcbOverridesName) + ":" + missing + ": not available on this system");
}

}  // namespace mailer
