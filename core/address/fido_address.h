#pragma once
// CFidoAddress: a FidoNet address (zone, net, node, point) or a literal name ("#..."), with its text form,
// its outbound-folder form and what the mailer asks about it: system name, dial data, outbound folder, boss.
// A value class on the stack; its text always holds the form that was asked for last.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

class CFidoAddress
{
public:
    // The text holds at most this many characters; longer input is cut.
    static constexpr std::size_t kMaxText = 99;

    CFidoAddress() = default;
    explicit CFidoAddress(std::string_view text);

    // Clears the address, then reads '#'-names, the directory form ("2_5020_12_3") or the text form. A '~'
    // (a shortened file name) is reported in a message box and leaves the address 0 and the text unchanged.
    void SetAddress(std::string_view text);
    // Sets the four numbers only.
    void Set(int zone, int net, int node, int point);

    // The text form (a literal name stays as it is); it becomes the stored text and is copied to out.
    const std::string& GetText(std::string* out = nullptr);
    // The directory form; it becomes the stored text and is copied to out. A literal name is returned as it
    // is and out is left alone.
    const std::string& GetDirName(std::string* out = nullptr);

    // out = OutboundPath + '/' + directory form; the folder is created (one level, an existing one is fine).
    void MakeOutboundDir(std::string& out) const;
    // The nodelist's system name of the address, else its text form. Nothing when out is null.
    void GetSystemName(std::string* out) const;
    // What to dial: a literal name gives the name itself; else the boss line whose address equals the stored
    // text exactly gives phone (field 2), second (field 5), third (field 4) and fourth (field 16); else the
    // nodelist entry gives its phone run through TranslateDialNumber and an empty second. 0 when none found.
    int GetDialData(std::string* phone, std::string* second = nullptr, std::string* third = nullptr,
                    std::string* fourth = nullptr) const;
    // Completes a short address from the first boss line; only the stored text changes. 0 for a text holding
    // '#' or when there is no boss line.
    int CompleteAddress(std::string_view text);
    // 1 when a boss line with field 21 "1" has the same directory form as this address.
    int IsBoss() const;

    int Zone() const { return m_zone; }
    int Net() const { return m_net; }
    int Node() const { return m_node; }
    int Point() const { return m_point; }
    bool IsName() const { return m_name_flag != 0; }
    const std::string& Text() const { return m_text; }

private:
    std::string TextForm() const;
    std::string DirForm() const;

    std::string m_text;
    int m_zone = 0;
    int m_net = 0;
    int m_node = 0;
    int m_point = 0;
    int m_name_flag = 0;
};

// The dialling prefixes of profile section `Prefixes`.
struct DialPrefixes
{
    std::string country_pref;   // `CountryPref`: a leading country code ...
    std::string country_repl;   // `CountryRepl`: ... replaced by this
    std::string city_pref;      // `CityPref`: a leading city code that is removed
    std::string internat_pref;  // `InternatPref`: put in front of every number
};

// Reads the four keys of section `Prefixes` (all default "").
DialPrefixes LoadDialPrefixes();
// The country prefix is replaced, then the city prefix removed, then the international prefix put in front.
void TranslateDialNumber(std::string& phone, const DialPrefixes& prefixes);
void TranslateDialNumber(std::string& phone);

// The completion rule of CompleteAddress: "%d:%d/%s" with the boss's zone and net when the text has no '/',
// "%d:%s" with the boss's zone when it has a '/' but no ':', else the text itself.
std::string CompleteAddressText(std::string_view boss_address, std::string_view text);

}  // namespace core
