#pragma once
// What the message base takes from the rest of the program: the message-base folder, settings, the FidoNet date
// parser, the UI language and the message catalog.

#include <cstdint>
#include <string>
#include <string_view>

namespace core { class CConfigList; }
namespace core::env {

std::string MsgBaseFolder();
std::string UtilFolder();
std::string BaseFolder();
void TosserLine(const std::string& text);
void ProfileWriteInt(int section, const char* key, int value);
int ProfileInt(int section, const char* key, int default_value);
std::string ProfileString(int section, const char* key, const char* default_value);
std::int64_t ParseFidoDate(std::string_view date_text);
std::string FormatFidoDate(std::int64_t time);
std::string VersionText();
int UiLanguage();
void SaveList(const class CConfigList& list, const char* name);  // 0 English, 1 German, 2 Russian

}  // namespace core::env

namespace core {
template <class... Args>
int ShowMessage(std::string_view, const Args&...)
{
    return 0;
}
}  // namespace core
