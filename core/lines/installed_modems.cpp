#include "core/lines/installed_modems.h"

#include <algorithm>
#include <cstdio>

#include "core/util/byte_fields.h"
#include "platform/win/code_page.h"

namespace core {

namespace {

namespace pw = platform::win;

constexpr const char* kDefaultTerminator = "<cr>";
constexpr const char* kDefaultPort = "COM2";
constexpr int kComPorts = 8;
constexpr std::size_t kDcbSpeedOffset = 4;
constexpr const char* kCommandValues[] = {"Compression_On", "ErrorControl_On", "FlowControl_Hard", "SpeakerMode_Dial"};

bool IsModemClass(const ModemKey& key)
{
    static const std::string russian = pw::FromUtf8("Модем", pw::CodePage::Cp1251);
    return std::any_of(key.strings.begin(), key.strings.end(), [](const auto& value) {
        return pw::EqualsNoCaseAnsi(value.second, "Modem") ||
               pw::EqualsNoCase(value.second, russian, pw::CodePage::Cp1251);
    });
}

std::string CutAt(std::string text, const std::string& terminator)
{
    if (const auto at = text.find(terminator); !terminator.empty() && at != std::string::npos)
        text.resize(at);
    return text;
}

std::optional<int> ComOfPort(const std::string& port)
{
    for (int n = 1; n <= kComPorts; ++n)
        if (port == "COM" + std::to_string(n))
            return n;
    return std::nullopt;
}

}  // namespace

const ModemKey* ModemKey::Key(std::string_view key_name) const
{
    const auto it = std::find_if(keys.begin(), keys.end(), [&](const ModemKey& k) { return k.name == key_name; });
    return it == keys.end() ? nullptr : &*it;
}

std::string ModemKey::String(std::string_view value_name) const
{
    const auto it = strings.find(std::string(value_name));
    return it == strings.end() ? std::string() : it->second;
}

std::vector<std::string> InstalledModemLines(const ModemKey& root)
{
    std::vector<std::string> lines;
    const auto cls = std::find_if(root.keys.begin(), root.keys.end(), IsModemClass);
    if (cls == root.keys.end())
        return lines;
    for (const ModemKey& modem : cls->keys)
        lines.push_back(modem.String("ResponsesKeyName") + '\t' + std::string(kModemClassPath) + '\\' + cls->name +
                        '\\' + modem.name);
    return lines;
}

const ModemKey* FindModemKey(const ModemKey& root, std::string_view path)
{
    const std::string prefix = std::string(kModemClassPath) + '\\';
    if (!path.starts_with(prefix))
        return nullptr;
    path.remove_prefix(prefix.size());
    const ModemKey* key = &root;
    while (key && !path.empty()) {
        const std::size_t slash = path.find('\\');
        key = key->Key(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return key == &root ? nullptr : key;
}

RetrievedModem RetrieveInstalledModem(const ModemKey& modem)
{
    static const ModemKey none;
    const ModemKey* settings_key = modem.Key("Settings");
    const ModemKey& settings = settings_key ? *settings_key : none;
    RetrievedModem out;
    std::string terminator = settings.String("Terminator");
    if (terminator.empty())
        terminator = kDefaultTerminator;
    std::string port = settings.String("AttachedTo");
    if (port.empty())
        port = modem.String("AttachedTo");
    out.com_port = ComOfPort(port.empty() ? kDefaultPort : port);
    if (const auto dcb = modem.binaries.find("DCB"); dcb != modem.binaries.end()) {
        if (dcb->second.size() >= kDcbSpeedOffset + 4) {
            const auto speed = static_cast<int>(le::GetU32(dcb->second, kDcbSpeedOffset));
            if (std::find(kModemSpeeds.begin(), kModemSpeeds.end(), speed) != kModemSpeeds.end())
                out.speed = speed;
        }
    }
    // Without an "Init" key there is nothing to take: the init strings stay.
    if (const ModemKey* init_key = modem.Key("Init")) {
        std::array<std::string, 3> init;
        for (std::size_t i = 0; i < init.size(); ++i) {
            init[i] = CutAt(init_key->String(std::to_string(i + 1)), terminator);
            if (init[i].empty())
                break;
        }
        // The line settings as one more command; values the modem does not have are left out.
        std::string command;
        for (const char* name : kCommandValues) {
            const std::string value = settings.String(name);
            if (value.empty())
                continue;
            if (!command.empty())
                command += ' ';
            command += value;
        }
        if (!command.empty()) {
            const auto empty = std::find_if(init.begin(), init.end(), [](const std::string& s) { return s.empty(); });
            if (empty != init.end())
                *empty = "AT " + command;
            else
                init[0] += ' ' + command;
        }
        out.init = init;
    }
    if (const ModemKey* answer_key = modem.Key("Answer")) {
        const std::string answer = CutAt(answer_key->String("1"), terminator);
        if (!answer.empty())
            out.answer = answer;
    }
    return out;
}

ModemKey SystemModemTree(const std::vector<std::string>& devices, const std::function<std::string(int)>& com_device)
{
    ModemKey cls;
    cls.name = "Modem";
    cls.strings["Class"] = "Modem";
    for (const std::string& device : devices) {
        ModemKey modem;
        char number[8];
        std::snprintf(number, sizeof number, "%04zu", cls.keys.size());
        modem.name = number;
        const std::size_t slash = device.rfind('/');
        modem.strings["ResponsesKeyName"] = slash == std::string::npos ? device : device.substr(slash + 1);
        std::string port = device;
        for (int n = 1; n <= kComPorts; ++n)
            if (com_device(n) == device) {
                port = "COM" + std::to_string(n);
                break;
            }
        modem.strings["AttachedTo"] = port;
        cls.keys.push_back(std::move(modem));
    }
    ModemKey root;
    root.keys.push_back(std::move(cls));
    return root;
}

}  // namespace core
