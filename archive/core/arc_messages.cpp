#include "archive/core/arc_messages.h"

namespace archive {

namespace {

struct MessageText
{
    std::int32_t code;
    const char* text;
};

const MessageText kTexts[] = {
    {25108, "File is a VolumeID"},
    {25109, "Invalid file attribute"},
    {25110, "Bad file header"},
    {25111, "Bad block"},
    {25120, "Bad Huffman code"},
    {25134, "Incorrect number of bits"},
    {25135, "Broken multi-volume chain"},
    {25136, "Error writing to file"},
    {25137, "Error closing file"},
    {25138, "Incomplete code set"},
    {25139, "Corrupt input"},
    {25150, "Error creating dir"},
    {25151, "File fails CRC check"},
    {25152, "File contains invalid decode tree"},
    {25153, "Error writing spanned-disk label"},
    {25154, "Disks contains neither label nor serial numbers to compare"},
    {25155, "Not enough disk space"},
    {25156, "Unable to create directory"},
    {25157, "Invalid directory"},
    {25159, "Disk full"},
    {25161, "EOF not found"},
    {25169, "Error deleting file(s)"},
    {25171, "Same input and output file-names"},
    {25172, "File not found"},
    {25173, "File size different"},
    {25174, "FileSize exceeds OS's support"},
    {25235, "Error opening file"},
    {25236, "Error reading file or unexpected end of file"},
    {25237, "Header CRC error"},
    {25238, "Header ID error"},
    {25242, "Invalid or unsupported archive type for this operation"},
    {25243, "Invalid file name"},
    {25245, "Invalid length in send_bits"},
    {25246, "Inconsistent bit counts - gencodes"},
    {25247, "Bad lengths"},
    {25248, "Inconsistant local header"},
    {25249, "Insufficient lookahead"},
    {25250, "Maximum volumes 999"},
    {25253, "Out of memory"},
    {25258, "Uninitialized TFileStream object"},
    {25259, "Header not found. File may be corrupt"},
    {25260, "Unrar.dll not found"},
    {25261, "Cabinet.dll not found"},
    {25262, "Ace.dll not found"},
    {25264, "Multi-Part GZIP files not supported"},
    {25270, "Required event not assigned"},
    {25290, "Password protected"},
    {25292, "Seek error"},
    {25293, "Ambiguous Shannon-Fano decode tree encountered"},
    {25295, "Error getting SHGetSpecialFolderLocation"},
    {25297, "Illegal text for search mode"},
    {25298, "Stack overflow"},
    {25326, "Unsupported compression method"},
    {25327, "Unknown file type"},
    {25402, "Version error"},
    {25449, "User canceled"},
    {26517, "Invalid password"},
    {26859, "Nothing to do"},
    {26899, "Directory does not exist... Create?"},
    {26990, "Internal error"},
};

}  // namespace

const char* ArcMessageText(std::int32_t code)
{
    for (const auto& m : kTexts) {
        if (m.code == code)
            return m.text;
    }
    return "";
}

}  // namespace archive
