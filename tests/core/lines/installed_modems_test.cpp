// The settings retrieval from trees of installed modems: which modems are listed, and what the chosen one's
// keys give the modem setup.
#include "core/lines/installed_modems.h"

#include <gtest/gtest.h>

#include "core/util/byte_fields.h"
#include "platform/win/code_page.h"

namespace core {
namespace {

std::vector<std::uint8_t> Dcb(std::uint32_t speed)
{
    std::vector<std::uint8_t> dcb(28, 0);
    le::PutU32(dcb, 0, 28);
    le::PutU32(dcb, 4, speed);
    return dcb;
}

ModemKey Values(std::string name, std::map<std::string, std::string> strings)
{
    ModemKey key;
    key.name = std::move(name);
    key.strings = std::move(strings);
    return key;
}

// A class key with a modem "0000" whose keys the case gives, beside a class of another kind.
ModemKey Tree(std::string class_value, ModemKey modem)
{
    ModemKey other = Values("{ports}", {{"Class", "Ports"}});
    other.keys.push_back(Values("0000", {{"ResponsesKeyName", "Not a modem"}}));
    ModemKey cls = Values("{modems}", {{"Class", std::move(class_value)}});
    modem.name = "0000";
    cls.keys.push_back(std::move(modem));
    ModemKey root;
    root.keys = {other, cls};
    return root;
}

TEST(InstalledModems, ListsTheModemsOfTheFirstModemClass)
{
    const std::string path = std::string(kModemClassPath) + "\\{modems}\\0000";
    for (const std::string& cls : {std::string("Modem"), std::string("MODEM"),
                                   platform::win::FromUtf8("МОДЕМ", platform::win::CodePage::Cp1251)}) {
        const ModemKey root = Tree(cls, Values("", {{"ResponsesKeyName", "Fast Modem 56k"}}));
        EXPECT_EQ(InstalledModemLines(root), std::vector<std::string>{"Fast Modem 56k\t" + path}) << cls;
        const ModemKey* found = FindModemKey(root, path);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->String("ResponsesKeyName"), "Fast Modem 56k");
    }
    EXPECT_TRUE(InstalledModemLines(Tree("Printer", Values("", {}))).empty());
    EXPECT_TRUE(InstalledModemLines(ModemKey{}).empty());
    EXPECT_EQ(FindModemKey(Tree("Modem", {}), std::string(kModemClassPath) + "\\{modems}\\0001"), nullptr);
    EXPECT_EQ(FindModemKey(Tree("Modem", {}), "SOFTWARE\\{modems}\\0000"), nullptr);
}

struct RetrieveCase
{
    const char* what;
    ModemKey modem;
    std::optional<int> com;
    std::optional<int> speed;
    std::optional<std::array<std::string, 3>> init;
    std::optional<std::string> answer;
};

ModemKey Modem(std::map<std::string, std::string> values, std::vector<ModemKey> keys,
               std::optional<std::uint32_t> dcb = std::nullopt)
{
    ModemKey modem = Values("0000", std::move(values));
    modem.keys = std::move(keys);
    if (dcb)
        modem.binaries["DCB"] = Dcb(*dcb);
    return modem;
}

TEST(InstalledModems, TheChosenModemsKeysGiveTheSettings)
{
    const ModemKey line_settings = Values("Settings", {{"Compression_On", "%C1"},
                                                       {"ErrorControl_On", "\\N3"},
                                                       {"FlowControl_Hard", "&K3"},
                                                       {"SpeakerMode_Dial", "M1"}});
    using Init = std::array<std::string, 3>;
    const RetrieveCase cases[] = {
        {"all three init values filled: the command goes after init 1",
         Modem({},
               {line_settings, Values("Init", {{"1", "ATZ<cr>"}, {"2", "ATE0V1<cr>"}, {"3", "AT&F<cr>X"}}),
                Values("Answer", {{"1", "ATA<cr>"}})},
               115200),
         2, 115200, Init{"ATZ %C1 \\N3 &K3 M1", "ATE0V1", "AT&F"}, "ATA"},
        {"one init value: the command fills init 2; an empty value ends them",
         Modem({}, {line_settings, Values("Init", {{"1", "ATZ<cr>"}, {"2", ""}, {"3", "AT&F<cr>"}})}, 9600), 2, 9600,
         Init{"ATZ", "AT %C1 \\N3 &K3 M1", ""}, std::nullopt},
        {"port of Settings before the modem's; its own terminator",
         Modem({{"AttachedTo", "COM4"}},
               {Values("Settings", {{"AttachedTo", "COM3"}, {"Terminator", "|"}}), Values("Init", {{"1", "ATZ|junk"}}),
                Values("Answer", {{"1", "ATA|"}})},
               76800),
         3, 76800, Init{"ATZ", "", ""}, "ATA"},
        {"COM9 and a speed not in the list change nothing", Modem({{"AttachedTo", "COM9"}}, {}, 12345), std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"no port at all: COM2; an empty answer changes nothing",
         Modem({}, {Values("Answer", {{"1", "<cr>"}}), Values("Init", {})}), 2, std::nullopt, Init{"", "", ""},
         std::nullopt},
        {"a device path as the port", Modem({{"AttachedTo", "/dev/ttyUSB0"}}, {}), std::nullopt, std::nullopt,
         std::nullopt, std::nullopt},
    };
    for (const RetrieveCase& c : cases) {
        const RetrievedModem got = RetrieveInstalledModem(c.modem);
        EXPECT_EQ(got.com_port, c.com) << c.what;
        EXPECT_EQ(got.speed, c.speed) << c.what;
        EXPECT_EQ(got.init, c.init) << c.what;
        EXPECT_EQ(got.answer, c.answer) << c.what;
    }
    ModemKey short_dcb = Modem({}, {});
    short_dcb.binaries["DCB"] = {28, 0, 0, 0, 0x00, 0xC2};
    EXPECT_EQ(RetrieveInstalledModem(short_dcb).speed, std::nullopt);
}

TEST(InstalledModems, TheSystemTreeNamesEachDeviceByItsComNumber)
{
    const auto com_device = [](int n) {
        return n == 2 ? std::string("/dev/ttyUSB0") : "/dev/ttyS" + std::to_string(n - 1);
    };
    const ModemKey root = SystemModemTree({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyACM0"}, com_device);
    const std::vector<std::string> lines = InstalledModemLines(root);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "ttyUSB0\t" + std::string(kModemClassPath) + "\\Modem\\0001");
    const auto port = [&](std::size_t i) {
        const ModemKey* key = FindModemKey(root, lines[i].substr(lines[i].find('\t') + 1));
        return key ? RetrieveInstalledModem(*key).com_port : std::optional<int>(-1);
    };
    EXPECT_EQ(port(0), 1);
    EXPECT_EQ(port(1), 2);
    EXPECT_EQ(port(2), std::nullopt);  // no COM number: the selection stays
    EXPECT_TRUE(InstalledModemLines(SystemModemTree({}, com_device)).empty());
}

}  // namespace
}  // namespace core
