#include "core/setup/quick_setup_rules.h"

#include "core/lang/ui_language.h"
#include "core/text/text_trim.h"

namespace core {
namespace {

constexpr int kRussiaCountryCode = 7;
constexpr int kGermanyCountryCode = 49;
constexpr int kQuickSetupSpeed = 57600;

}  // namespace

int LanguageForCountry(int country_code)
{
    if (country_code == kRussiaCountryCode)
        return kLangRussian;
    if (country_code == kGermanyCountryCode)
        return kLangGerman;
    return kLangEnglish;
}

int LanguageComboItem(int ui_language)
{
    switch (ui_language) {
    case kLangRussian: return 0;
    case kLangGerman: return 2;
    default: return 1;
    }
}

int LanguageOfComboItem(int item)
{
    switch (item) {
    case 0: return kLangRussian;
    case 2: return kLangGerman;
    default: return kLangEnglish;
    }
}

std::string CompletePointAddress(std::string_view boss_address, std::string_view point_field, std::size_t max_length)
{
    if (point_field.empty() || point_field.find('.') != std::string_view::npos)
        return std::string(point_field);
    std::string full = std::string(boss_address) + "." + std::string(point_field);
    if (full.size() > max_length)
        full.resize(max_length);
    return full;
}

std::string FirstBossValue(const FirstBoss& b)
{
    const std::string& pw = b.password;
    return b.system_name + ";" + Trimmed(b.address) + ";" + b.phone + ";" + b.sysop + ";" + Trimmed(b.point_address) +
           ";" + pw + ";" + b.packer + ";echolist.txt;allfiles.zip;allfiles.fls;newfiles.zip;newfiles.fls;AreaFix;" +
           pw + ";0;FileFix;" + pw + ";0;" + pw + ";*;0;0;0;0";
}

ModemSettings QuickSetupModem(int com_item, std::string_view init_string, std::string_view dial_command)
{
    ModemSettings m;
    m.name = "*Default Modem*";
    m.answerCommand = "ATS0=2";
    m.dialCommand = std::string(dial_command);
    m.init1 = std::string(init_string);
    m.comPort = com_item + 1;
    m.rtsCts = 1;
    m.speed = kQuickSetupSpeed;
    m.dataBits8 = 1;
    m.parityNone = 1;
    m.stopBits1 = 1;
    return m;
}

}  // namespace core
