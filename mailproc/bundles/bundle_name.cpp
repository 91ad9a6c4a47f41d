#include "mailproc/bundles/bundle_name.h"

#include <cstdio>

#include "core/util/path_helpers.h"
#include "platform/serial/checksum.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailproc {

namespace {
const char* const kPatterns[7] = {"*.SU*", "*.MO*", "*.TU*", "*.WE*", "*.TH*", "*.FR*", "*.SA*"};
const char* const kLetters[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
}  // namespace

const char* const* BundleWeekdayPatterns()
{
    return kPatterns;
}

const char* WeekdayLetters(int day_of_week)
{
    return kLetters[((day_of_week % 7) + 7) % 7];
}

std::string BundleCrcText(std::string_view directory)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    platform::serial::Crc32Block(directory.data(), directory.size(), crc);
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

int MakeBundleName(std::string_view directory, std::string& out, int day_of_week)
{
    const std::string crc = BundleCrcText(directory);
    (void)platform::win::CreateDirectoryPath(directory);
    for (const char* pattern : kPatterns) {
        for (const auto& found : platform::win::FindFiles(core::MakePath(directory, pattern))) {
            if (found.is_directory)
                continue;
            out = core::MakePath(directory, found.name);
            return 1;
        }
    }
    if (day_of_week < 0)
        day_of_week = platform::win::GetLocalTime().day_of_week;
    out = core::MakePath(directory, crc + "." + WeekdayLetters(day_of_week) + "0");
    return 0;
}

}  // namespace mailproc
