#pragma once
// The decisions of the quick setup as plain functions of values: the language of a country, the completion of
// the point field, the first boss entry and the default modem record.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/lines/modem_settings.h"

namespace core {

// The language combo: item 0 Russian, 1 English, 2 German; these are also the values of `Language`.
constexpr const char* kQuickSetupLanguageItems[] = {"Russian", "English", "German"};

// Country code 7 gives Russian, 49 German, any other English (UI language numbers).
int LanguageForCountry(int country_code);
int LanguageComboItem(int ui_language);
int LanguageOfComboItem(int item);

// A point field without '.' becomes the boss address, '.', and the field, cut to max_length characters (the
// quick setup cuts to 19); a field that holds a '.' (already complete) or nothing is left as it is.
constexpr std::size_t kMaxPointAddress = 19;
std::string CompletePointAddress(std::string_view boss_address, std::string_view point_field,
                                 std::size_t max_length = kMaxPointAddress);

struct FirstBoss
{
    std::string system_name;
    std::string address;
    std::string phone;
    std::string sysop;
    std::string point_address;
    std::string password;
    std::string packer;
};
// The value of "Boss0": the boss record's 24 fields separated by ';', the session password standing for the
// areafix, filefix and arcmail passwords too, the robots "AreaFix" and "FileFix", the list file names of a new
// boss and "*" as routing. The two addresses are trimmed.
std::string FirstBossValue(const FirstBoss& boss);

// The modem record the quick setup writes: "*Default Modem*", answer "ATS0=2", the dial command and init string
// given, the COM port of the combo item (0 is COM1), 57600 bit/s, 8 data bits, no parity, one stop bit, RTS/CTS.
ModemSettings QuickSetupModem(int com_item, std::string_view init_string, std::string_view dial_command);

}  // namespace core
