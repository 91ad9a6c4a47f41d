#include "basetool/ziplib/message_tables.h"

#include <array>
#include <mutex>
#include <span>

#include "basetool/ziplib/string_resource.h"

namespace basetool::ziplib {

namespace {

struct Message
{
    std::int32_t id;
    std::u16string_view text;
};

constexpr Message kLoaderMessages[] = {
    {1, u"String not found: %d"},          {2, u"Cannot lock resource"},
    {3, u"String resource not found: %s"}, {4, u"Unable to open string resource: %s"},
    {5, u"Invalid string resource"},
};

constexpr Message kEnglishMessages[] = {
    {1, u"Cannot extract file - newer version required"},
    {2, u"Cannot extract file - unsupported compression method"},
    {3, u"Cannot extract file - no extraction support provided"},
    {4, u"Cannot extract file - invalid password"},
    {5, u"Cannot insert file - no insertion support provided"},
    {6, u"Invalid Reduce Factor"},
    {7, u"Cannot insert file - duplicates stored name"},
    {8, u"Cannot insert file - unsupported compression method"},
    {9, u"Process aborted by user"},
    {10, u"Archive is busy - cannot process new requests"},
    {11, u"Insert floppy"},
    {12, u"Insert the last disk in the spanned disk set"},
    {13, u"Spanned archives must be opened as file streams"},
    {14, u"Insert disk number %d of the spanned disk set"},
    {15, u"Cannot update an existing spanned disk set"},
    {16, u"Cannot make a self-extracting spanned disk set"},
    {17, u"Insert a blank floppy disk"},
    {18, u"Stream write error"},
    {19, u"Directory does not exist"},
    {20, u"Cannot inflate block"},
    {21, u"Cannot truncate this type of stream"},
    {22, u"Error truncating Zip File"},
    {23, u"Failed CRC Check"},
    {24, u"Stub must be an executable"},
    {25, u"File not found"},
    {26, u"Invalid Local File Header entry"},
    {27, u"Archive does not exist - FileName is blank"},
    {28, u"Invalid file - not a PKZip file"},
    {29, u"Error reading archive"},
    {30, u"Invalid archive item index"},
    {31, u"Invalid archive size threshold"},
    {32, u"Specify spanned image file # "},
    {33, u"Specify the last file name in the spanned image set"},
    {34, u"Image file name"},
    {40, u"BBS: request to read too many bytes [%d]"},
    {41, u"BBS: New position is outside the buffer"},
    {42, u"BBS: Invalid Origin value"},
    {43, u"BBS: request to write too many bytes [%d]"},
    {50, u"Cannot load cabinet.dll"},
    {51, u"FCI cannot open file"},
    {52, u"FCI cannot read file"},
    {53, u"FCI cannot write file"},
    {54, u"FCI close file error"},
    {55, u"FCI file seek error"},
    {56, u"FCI file delete error"},
    {57, u"FCI cannot add file"},
    {58, u"FCI cannot create context"},
    {59, u"FCI cannot flush cabinet"},
    {60, u"FCI cannot flush folder"},
    {61, u"FDI cannot enumerate files"},
    {62, u"FDI cannot create context"},
    {63, u"Invalid cab file template"},
    {64, u"Invalid file - not a cabinet file"},
    {80, u"TqbSlidingWindowStream.Write: Not at end of stream"},
    {81, u"TqbSlidingWindowStream.bsWriteChunk: seek failed"},
    {82, u"TqbSlidingWindowStream.bsWriteChunk: write failed"},
    {83, u"TqbSlidingWindowStream.Seek: invalid origin"},
    {84, u"TqbSlidingWindowStream.Seek: invalid new position"},
    {100, u"Version %s"},
    {101, u"Stored"},
    {102, u"Shrunk"},
    {103, u"Reduced"},
    {104, u"Reduced"},
    {105, u"Reduced"},
    {106, u"Reduced"},
    {107, u"Imploded"},
    {108, u"Tokenized"},
    {109, u"Deflated"},
    {110, u"Enhanced Deflation"},
    {111, u"DCL Imploded"},
    {112, u"Best Method"},
    {113, u"Compressed Size: %d"},
    {114, u"Uncompressed Size: %d"},
    {115, u"Compression Method: %s"},
    {116, u"Compression Ratio: %2.0f%%"},
    {117, u"CRC: %x"},
    {118, u"r"},
    {119, u"h"},
    {120, u"s"},
    {121, u"a"},
    {122, u"External File Attributes: %s"},
    {123, u"File Type: %s"},
    {124, u"Text"},
    {125, u"Binary"},
    {126, u"Encryption: %s"},
    {127, u"Encrypted"},
    {128, u"Not Encrypted"},
    {129, u"Unknown"},
    {130, u"Time Stamp: %s"},
    {131, u"Made by Version: %f"},
    {132, u"Version Needed to Extract: %f"},
    {133, u"Comment: %s"},
    {134, u"*.zip"},
    {135, u"PKZip Archives (*.zip)|*.zip|Self Extracting Archives (*.exe)|*.exe|All Files (*.*)|*.*"},
    {136, u"Select File Name"},
    {137, u"OK"},
    {138, u"Cancel"},
    {139, u"Select Directory"},
    {140, u"Enter Password"},
    {141, u"&Password"},
    {142, u"&Verify"},
    {150, u"*.cab"},
    {151, u"Cabinet Archives (*.cab)|*.CAB|All Files (*.*)|*.*"},
    {152, u"*.txt"},
    {153, u"Text Files (*.txt)|*.TXT|All Files (*.*)|*.*"},
    {154, u"*.exe"},
    {155, u"Self-Extracting Zip Files (*.exe)|*.EXE|All Files (*.*)|*.*"},
    {200, u"VMS: request to read too many bytes [%d]"},
    {201, u"VMS: invalid origin %d, should be 0, 1, 2"},
    {202, u"VMS: Cannot open swap file %s"},
    {203, u"VMS: Failed to seek in swap file %s"},
    {204, u"VMS: Failed to read %d bytes from swap file %s"},
    {205, u"VMS: Failed to write %d bytes to swap file %s"},
    {206, u"VMS: request to write too many bytes [%d]"},
    {250, u"Name"},
    {251, u"Packed"},
    {252, u"Method"},
    {253, u"Ratio (%)"},
    {254, u"CRC32"},
    {255, u"Attributes"},
    {256, u"Format"},
    {257, u"Encrypted"},
    {258, u"Time Stamp"},
    {259, u"Size"},
    {260, u"Version Made"},
    {261, u"Version Needed"},
    {262, u"Path"},
    {263, u"Partial"},
    {264, u"Executable"},
    {290, u"None"},
    {291, u"MSZip"},
    {310, u" added "},
    {311, u" deleted "},
    {312, u" extracted "},
    {313, u" freshened "},
    {314, u" moved "},
    {315, u" replaced "},
    {316, u" logging "},
};

static_assert(std::size(kEnglishMessages) == 138);

template <std::size_t N> constexpr bool SortedById(const Message (&m)[N])
{
    for (std::size_t i = 1; i < N; ++i) {
        if (m[i - 1].id >= m[i].id)
            return false;
    }
    return true;
}
static_assert(SortedById(kLoaderMessages) && SortedById(kEnglishMessages));

template <std::size_t N> constexpr std::size_t Str0Size(const Message (&m)[N])
{
    std::size_t size = 8 + 12 * N;
    for (const Message& e : m)
        size += 2 * e.text.size();
    return size;
}

constexpr void PutU32(std::uint8_t* at, std::uint32_t v)
{
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
    at[3] = static_cast<std::uint8_t>(v >> 24);
}

// The table's bytes in the resource layout, built by the compiler.
template <std::size_t Size, std::size_t N> constexpr std::array<std::uint8_t, Size> BuildStr0(const Message (&m)[N])
{
    std::array<std::uint8_t, Size> out{};
    out[0] = 'S';
    out[1] = 'T';
    out[2] = 'R';
    out[3] = '0';
    PutU32(&out[4], static_cast<std::uint32_t>(N));
    std::size_t text_at = 8 + 12 * N;
    for (std::size_t i = 0; i < N; ++i) {
        std::uint8_t* entry = &out[8 + 12 * i];
        PutU32(entry, static_cast<std::uint32_t>(m[i].id));
        PutU32(entry + 4, static_cast<std::uint32_t>(text_at));
        PutU32(entry + 8, static_cast<std::uint32_t>(m[i].text.size()));
        for (char16_t u : m[i].text) {
            out[text_at++] = static_cast<std::uint8_t>(u & 0xFF);
            out[text_at++] = static_cast<std::uint8_t>(u >> 8);
        }
    }
    return out;
}

constexpr auto kLoaderTable = BuildStr0<Str0Size(kLoaderMessages)>(kLoaderMessages);
constexpr auto kEnglishTable = BuildStr0<Str0Size(kEnglishMessages)>(kEnglishMessages);

}  // namespace

void RegisterProgramTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResource(kMainModule, std::string(kLoaderTableName), kRawDataResource, kLoaderTable);
        RegisterResource(kMainModule, std::string(kEnglishTableName), kRawDataResource, kEnglishTable);
    });
}

const TQbStringResource& QbsrmgrStrings()
{
    static const TQbStringResource table(kMainModule, kLoaderTableName);
    return table;
}

const TQbStringResource& QbStrings()
{
    static const TQbStringResource table(kMainModule, kEnglishTableName);
    return table;
}

std::string QbText(std::int32_t id)
{
    return QbStrings().GetText(id);
}

std::string QbsrmgrText(std::int32_t id)
{
    return QbsrmgrStrings().GetText(id);
}

std::string QbFormat(std::string_view format, std::initializer_list<std::string> args)
{
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // Flags, width and precision, then the conversion letter.
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.").find(format[j]) != std::string_view::npos)
            ++j;
        if (j >= format.size()) {
            out += format.substr(i);
            break;
        }
        if (next != args.end())
            out += *next++;
        i = j;
    }
    return out;
}

}  // namespace basetool::ziplib
