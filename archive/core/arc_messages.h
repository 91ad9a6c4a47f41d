#pragma once
// The library's message numbers (25101 to 26899) and their texts. Every error of a component is one of these
// numbers; the export layer turns them into its small result codes.

#include <cstdint>

namespace archive {

enum class ArcMsg : std::int32_t {
    None = 0,
    FileIsVolumeId = 25108,
    InvalidFileAttribute = 25109,
    BadFileHeader = 25110,
    BadBlock = 25111,
    BadHuffmanCode = 25120,
    IncorrectBits = 25134,
    BrokenMultiVolume = 25135,
    ErrorWriting = 25136,
    ErrorClosing = 25137,
    IncompleteCodeSet = 25138,
    CorruptInput = 25139,
    ErrorCreatingDir = 25150,
    FailsCrc = 25151,
    InvalidDecodeTree = 25152,
    ErrorWritingLabel = 25153,
    NoLabelOrSerial = 25154,
    NotEnoughSpace = 25155,
    UnableToCreateDir = 25156,
    InvalidDirectory = 25157,
    DiskFull = 25159,
    EofNotFound = 25161,
    ErrorDeleting = 25169,
    SameInputOutput = 25171,
    FileNotFound = 25172,
    FileSizeDifferent = 25173,
    FileSizeExceedsSupport = 25174,
    ErrorOpening = 25235,
    ErrorReading = 25236,
    HeaderCrcError = 25237,
    HeaderIdError = 25238,
    InvalidArchiveType = 25242,
    InvalidFileName = 25243,
    InvalidLengthSendBits = 25245,
    InconsistentBitCounts = 25246,
    BadLengths = 25247,
    InconsistentLocalHeader = 25248,
    InsufficientLookahead = 25249,
    MaximumVolumes = 25250,
    OutOfMemory = 25253,
    UninitializedStream = 25258,
    HeaderNotFound = 25259,
    UnrarNotFound = 25260,
    CabinetNotFound = 25261,
    AceNotFound = 25262,
    MultiPartGzip = 25264,
    RequiredEvent = 25270,
    PasswordProtected = 25290,
    SeekError = 25292,
    AmbiguousTree = 25293,
    SpecialFolder = 25295,
    IllegalSearchText = 25297,
    StackOverflow = 25298,
    UnsupportedMethod = 25326,
    UnknownFileType = 25327,
    VersionError = 25402,
    UserCanceled = 25449,
    InvalidPassword = 26517,
    NothingToDo = 26859,
    DirNotExistCreate = 26899,
    // Not from the message table: a fault of the library itself (an exception that should not happen).
    Internal = 26990,
};

// The text of a message number ("" for numbers without a text).
const char* ArcMessageText(std::int32_t code);
inline const char* ArcMessageText(ArcMsg code)
{
    return ArcMessageText(static_cast<std::int32_t>(code));
}

inline std::int32_t Code(ArcMsg msg)
{
    return static_cast<std::int32_t>(msg);
}

}  // namespace archive
