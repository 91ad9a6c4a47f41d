#include "archive/core/arc_types.h"

namespace archive {

bool IsKnownType(TArcType type)
{
    return type != TArcType::atNA && type != TArcType::atUnsupported && type != TArcType::atFileOpenErr &&
           type != TArcType::atUnknown;
}

bool IsExtractableType(TArcType type)
{
    switch (type) {
    case TArcType::atAce:
    case TArcType::atAceExe:
    case TArcType::atArc:
    case TArcType::atArcExe:
    case TArcType::atArj:
    case TArcType::atArjExe:
    case TArcType::atBh:
    case TArcType::atBhExe:
    case TArcType::atCab:
    case TArcType::atGZip:
    case TArcType::atJar:
    case TArcType::atLha:
    case TArcType::atLhaExe:
    case TArcType::atLzh:
    case TArcType::atLzhExe:
    case TArcType::atRar:
    case TArcType::atRarExe:
    case TArcType::atTar:
    case TArcType::atUue:
    case TArcType::atZip:
    case TArcType::atZipExe:
    case TArcType::atZipMV:
    case TArcType::atZoo: return true;
    default: return false;
    }
}

bool IsZipCipherType(TArcType type)
{
    return type == TArcType::atBh || type == TArcType::atBhExe || IsZipType(type);
}

bool IsZipType(TArcType type)
{
    return type == TArcType::atJar || type == TArcType::atZip || type == TArcType::atZipExe ||
           type == TArcType::atZipMV;
}

bool IsArjType(TArcType type)
{
    return type == TArcType::atArj || type == TArcType::atArjExe;
}

const char* ArcTypeName(TArcType type)
{
    static const char* const kNames[] = {
        "atNA",     "atUnsupported", "atFileOpenErr", "atUnknown", "atAce",    "atAceExe", "atArc",   "atArcExe",
        "atArj",    "atArjExe",      "atBh",          "atBhExe",   "atCab",    "atGZip",   "atHA",    "atJar",
        "atJarExe", "atLha",         "atLhaExe",      "atLzh",     "atLzhExe", "atMSGZ",   "atPak",   "atPakExe",
        "atRar",    "atRarExe",      "atTar",         "atUue",     "atZip",    "atZipExe", "atZipMV", "atZoo",
    };
    const auto i = static_cast<unsigned>(type);
    return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}

}  // namespace archive
