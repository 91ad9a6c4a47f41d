#pragma once
// The enumerations shared by every archive component, each stored as one byte, in their fixed order.

#include <cstdint>

namespace archive {

enum class TArcType : std::uint8_t {
    atNA,
    atUnsupported,
    atFileOpenErr,
    atUnknown,
    atAce,
    atAceExe,
    atArc,
    atArcExe,
    atArj,
    atArjExe,
    atBh,
    atBhExe,
    atCab,
    atGZip,
    atHA,
    atJar,
    atJarExe,
    atLha,
    atLhaExe,
    atLzh,
    atLzhExe,
    atMSGZ,
    atPak,
    atPakExe,
    atRar,
    atRarExe,
    atTar,
    atUue,
    atZip,
    atZipExe,
    atZipMV,
    atZoo,
};

enum class TOverwriteMode : std::uint8_t { omOverwrite, omSkip };
enum class TDateAttribute : std::uint8_t { daFileDate, daSysDate, daMaxFileDate };
enum class TDeleteOptions : std::uint8_t { doFinal, doAllowUndo };
enum class TCpuType : std::uint8_t { cptAuto, cpt80286, cpt80386, cpt80486 };
enum class TStoredDirNames : std::uint8_t {
    sdNone,
    sdAbsolute,
    sdAbsoluteNoDrv,
    sdRelative,
    sdRelativeStoreStart,
    sdExplorer,
};
enum class TSwitch : std::uint8_t { swAdd, swMove, swDelete, swRead };
enum class TCompressMethod : std::uint8_t {
    cmStore,
    cmDeflate,
    cmFuse,
    cmFrozen5,
    cmFrozen6,
    cmMsZip,
    cmLzx,
    cmQuantum,
    cmUUEncode,
    cmXXEncode,
    cmTarred,
    cmGzipTar,
};
enum class TDeflateType : std::uint8_t { dtDeflateS, dtDeflateF, dtDeflateN, dtDeflateX };

// Any type but the four "not known" values.
bool IsKnownType(TArcType type);
// The types an extractor exists for.
bool IsExtractableType(TArcType type);
// Traditional ZIP encryption applies (ZIP, JAR and BH archives).
bool IsZipCipherType(TArcType type);
// The ZIP types proper (plain, self-extracting, spanned, JAR).
bool IsZipType(TArcType type);
bool IsArjType(TArcType type);
// "atZip" and so on, for logs and tests.
const char* ArcTypeName(TArcType type);

}  // namespace archive
