#include "reader/editor/quick_insert.h"

#include <cstdio>

#include "core/catalog/show_message.h"
#include "core/settings/profile_settings.h"
#include "core/settings/settings_loaders.h"
#include "platform/win/code_page.h"
#include "platform/win/text_file.h"

namespace reader {
namespace {

constexpr std::size_t kMaxLine = 4999;

std::string KeyOf(int digit)
{
    return "Alt" + std::to_string(digit);
}

}  // namespace

QuickTextSetting ReadQuickTextSetting(int digit)
{
    QuickTextSetting s;
    core::GetTextImportSetting(KeyOf(digit), s.file, s.charset);
    return s;
}

void WriteQuickTextSetting(int digit, const QuickTextSetting& setting)
{
    core::ProfileWriteString(core::ProfileSection::TextImport, KeyOf(digit),
                             setting.file + "," + std::to_string(setting.charset), false);
}

bool ReadQuickText(const QuickTextSetting& setting, std::size_t limit, std::string& out)
{
    out.clear();
    platform::win::TextReader reader;
    if (reader.Open(setting.file) != platform::win::FileError::None) {
        core::ShowMessage("E_CANOPIM", setting.file.c_str());
        return false;
    }
    std::string line;
    while (reader.ReadLine(line, kMaxLine)) {
        if (out.size() + line.size() + 2 > limit)
            break;
        out += line;
        out += "\r\n";
    }
    if (setting.charset == 0)
        out = platform::win::OemToAnsi(out);
    return true;
}

}  // namespace reader
