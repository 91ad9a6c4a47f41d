#include "mailer/bbs/bbs_user.h"

#include <cstdio>
#include <cstdlib>

#include "core/config/tab_fields.h"
#include "platform/serial/checksum.h"
#include "platform/win/clock.h"
#include "platform/win/code_page.h"

namespace mailer {

namespace {

std::string Field(std::string_view line, int n)
{
    std::string out;
    (void)core::GetField(line, n, out);
    if (out.size() > kBbsMaxText)
        out.resize(kBbsMaxText);
    return out;
}

std::string Clean(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b)
{
    return platform::win::EqualsNoCase(a, b, platform::win::CurrentCodePages().oem);
}

}  // namespace

std::uint32_t BbsPasswordCrc(std::string_view password)
{
    std::uint32_t crc = 0;
    platform::serial::Crc32Block(password.data(), password.size(), crc);
    return crc;
}

std::string BbsDateText(std::time_t time)
{
    const platform::win::LocalTime t = platform::win::ToLocalTime(time);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", t.month % 100, t.day % 100, t.year % 100);
    return text;
}

void ParseBbsUserRecord(std::string_view line, BbsSessionUser& user)
{
    user.full_name = Field(line, 0);
    const std::size_t blank = user.full_name.find(' ');
    user.first_name = user.full_name.substr(0, blank);
    user.last_name = blank == std::string::npos ? std::string() : user.full_name.substr(blank + 1);
    user.language = Field(line, 1);
    user.level = core::GetFieldInt(line, 2);
    user.groups = Field(line, 3);
    user.street = Field(line, 4);
    user.town = Field(line, 5);
    user.telephone = Field(line, 6);
    user.modem = Field(line, 7);
    user.lines_per_page = core::GetFieldInt(line, 8);
    user.ansi = core::GetFieldInt(line, 9) != 0;
    user.password_crc = static_cast<std::uint32_t>(std::strtoul(Field(line, 10).c_str(), nullptr, 16));
    user.seconds_left = core::GetFieldInt(line, 11);
    user.date = Field(line, 12);
}

std::string FormatBbsUserRecord(const BbsSessionUser& user, std::string_view date)
{
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08X", user.password_crc);
    const std::string t = "\t";
    return Clean(user.full_name) + t + Clean(user.language) + t + std::to_string(user.level) + t + Clean(user.groups) +
           t + Clean(user.street) + t + Clean(user.town) + t + Clean(user.telephone) + t + Clean(user.modem) + t +
           std::to_string(user.lines_per_page) + t + (user.ansi ? "1" : "0") + t + crc + t +
           std::to_string(user.seconds_left) + t + Clean(std::string(date));
}

std::vector<std::string> ReplaceBbsUserRecords(const std::vector<std::string>& items, std::string_view full_name,
                                               std::string_view record)
{
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const std::string& item : items)
        out.push_back(SameName(core::GetLineTag(item), full_name) ? std::string(record) : item);
    return out;
}

}  // namespace mailer
