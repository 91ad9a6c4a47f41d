#pragma once
// The modems installed on the system, as a tree of keys with string and binary values: a class key whose
// string value names the modem class ("Modem"), one key per modem below it with its model ("ResponsesKeyName"),
// port ("AttachedTo"), line settings ("DCB"), and "Settings", "Init" and "Answer" keys. The modem setup's
// "Retrieve settings" lists the modems of a tree and takes the settings of the chosen one; both steps are pure
// functions of the tree. SystemModemTree builds the tree of this system from its serial devices.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct ModemKey
{
    std::string name;
    std::map<std::string, std::string> strings;
    std::map<std::string, std::vector<std::uint8_t>> binaries;
    std::vector<ModemKey> keys;

    const ModemKey* Key(std::string_view key_name) const;
    // The string value; empty when there is none.
    std::string String(std::string_view value_name) const;
};

// The key the tree's root stands for; the paths of the modem lines begin with it.
inline constexpr const char* kModemClassPath = "SYSTEM\\CurrentControlSet\\Control\\Class";

// One line per modem of the first class key that has a string value "Modem" or "Модем" (any case): its model,
// a TAB, and its key path from the root. Empty when there is no modem class or it holds no modem.
std::vector<std::string> InstalledModemLines(const ModemKey& root);

// The key of a path that InstalledModemLines gave; null when the tree has none.
const ModemKey* FindModemKey(const ModemKey& root, std::string_view path);

// Which controls the settings of an installed modem change; an unset field leaves its control as it is.
struct RetrievedModem
{
    std::optional<int> com_port;  // 1 to 8
    std::optional<int> speed;     // one of the speed list
    std::optional<std::array<std::string, 3>> init;
    std::optional<std::string> answer;
};

// The settings of a modem key: its port when "AttachedTo" (of "Settings", else of the key; default "COM2") is
// exactly "COM1" to "COM8"; the speed of its "DCB" (the second 32-bit word) when the speed list holds it; the
// init strings from "Init" values "1" to "3", each cut at the terminator ("Terminator" of "Settings", default
// "<cr>"), an empty value ending them, and the "Settings" values for compression, error control, flow control
// and speaker joined as "AT ..." into the first empty one (appended to init 1 when all three are filled); the
// answer command from "Answer" value "1" when not empty.
RetrievedModem RetrieveInstalledModem(const ModemKey& modem);

// The speeds of the modem setup's list, in its order.
inline constexpr std::array<int, 8> kModemSpeeds = {2400, 9600, 14400, 19200, 38400, 57600, 76800, 115200};

// The tree of the serial devices given (e.g. every /dev/ttyS*, ttyUSB*, ttyACM*): one modem per device, its
// model the device's name and "AttachedTo" the COM number whose device (com_device of 1 to 8) it is, else the
// device path itself.
ModemKey SystemModemTree(const std::vector<std::string>& devices, const std::function<std::string(int)>& com_device);

}  // namespace core
