#include "core/lang/version_info.h"

#include <cstdlib>

namespace core {

namespace {
constexpr const char* kProductName = "Vesk/Morvane";
constexpr const char* kFileVersion = "01.12";
constexpr const char* kProductVersion = "01.12";
constexpr const char* kPrivateBuild = "";
constexpr const char* kSpecialBuild = "";
}  // namespace

std::string GetVersionInfoString(int kind)
{
    switch (kind) {
    case 2: return kFileVersion;
    case 3: return kPrivateBuild;
    case 4: return kSpecialBuild;
    case 6:
    case 7: return kProductVersion;
    default: return kProductName;
    }
}

std::string GetVersionText(int kind)
{
    const std::string build = std::string("<build ") + kFileVersion + kPrivateBuild + kSpecialBuild + ">";
    switch (kind) {
    case 0: return std::string(kProductName) + " " + build;
    case 5: return std::string(kProductName) + build;
    case 1:
    case 2:
    case 3:
    case 4: return GetVersionInfoString(kind);
    default: return std::string();
    }
}

int GetVersionNumber(int kind)
{
    const std::string version = kProductVersion;
    const std::size_t dot = version.find('.');
    if (kind == 6)
        return std::atoi(version.substr(0, dot).c_str());
    if (kind == 7 && dot != std::string::npos)
        return std::atoi(version.substr(dot + 1).c_str());
    return 0;
}

}  // namespace core
