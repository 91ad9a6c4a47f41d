#include "mailer/fax/fax_tiff.h"

#include <tiffio.h>

#include <memory>

#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kEolZeros = 11;
constexpr float kHorizontalDpi = 204.0F;
constexpr float kNormalDpi = 98.0F;
constexpr float kFineDpi = 196.0F;
// A page file larger than this is no page of ours.
constexpr std::size_t kMaxPageFile = 16 * 1024 * 1024;

int WidthOf(int code)
{
    switch (code) {
    case 1: return 2048;
    case 2: return 2432;
    case 3: return 1216;
    case 4: return 864;
    default: return 1728;
    }
}

struct TiffCloser
{
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

}  // namespace

FaxPageFormat FaxPageFormatOf(const std::array<int, 8>& session)
{
    FaxPageFormat format;
    format.fine = session[0] == 1;
    format.width = WidthOf(session[2]);
    format.two_d = session[4] >= 1;
    return format;
}

int CountFaxRows(std::span<const std::uint8_t> data, bool two_d)
{
    int rows = 0;
    int zeros = 0;
    bool at_tag = false;    // the next bit is the 2-D tag bit after an EOL
    bool has_code = false;  // the current stretch holds a one bit
    for (const std::uint8_t byte : data) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool one = (byte >> bit) & 1;
            if (at_tag) {
                at_tag = false;
                continue;
            }
            if (!one) {
                ++zeros;
                continue;
            }
            if (zeros >= kEolZeros) {
                if (has_code)
                    ++rows;
                has_code = false;
                at_tag = two_d;
            } else {
                has_code = true;
            }
            zeros = 0;
        }
    }
    return has_code ? rows + 1 : rows;
}

bool WriteFaxTiff(const std::string& tiff_path, const std::vector<std::string>& page_paths, const FaxPageFormat& format)
{
    const std::string system_path = pw::SystemPath(tiff_path);
    struct Page
    {
        std::string data;
        int rows;
    };
    std::vector<Page> pages;
    for (const std::string& path : page_paths) {
        std::string data;
        if (pw::ReadWholeFile(path, data, kMaxPageFile + 1) != pw::FileError::None || data.size() > kMaxPageFile)
            continue;
        const int rows = CountFaxRows({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}, format.two_d);
        if (rows > 0)
            pages.push_back({std::move(data), rows});
    }
    if (pages.empty())
        return false;
    bool written = true;
    {
        std::unique_ptr<TIFF, TiffCloser> tiff(TIFFOpen(system_path.c_str(), "w"));
        if (!tiff)
            return false;
        TIFF* t = tiff.get();
        const auto count = static_cast<std::uint16_t>(pages.size());
        for (std::uint16_t n = 0; n < count && written; ++n) {
            const Page& page = pages[n];
            written =
                TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE) == 1 &&
                TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(format.width)) == 1 &&
                TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(page.rows)) == 1 &&
                TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 1) == 1 && TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 1) == 1 &&
                TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3) == 1 &&
                TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) == 1 &&
                TIFFSetField(t, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB) == 1 &&
                TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, format.two_d ? GROUP3OPT_2DENCODING : 0) == 1 &&
                TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(page.rows)) == 1 &&
                TIFFSetField(t, TIFFTAG_XRESOLUTION, kHorizontalDpi) == 1 &&
                TIFFSetField(t, TIFFTAG_YRESOLUTION, format.fine ? kFineDpi : kNormalDpi) == 1 &&
                TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) == 1 &&
                TIFFSetField(t, TIFFTAG_PAGENUMBER, n, count) == 1 &&
                TIFFWriteRawStrip(t, 0, const_cast<char*>(page.data.data()), static_cast<tmsize_t>(page.data.size())) ==
                    static_cast<tmsize_t>(page.data.size()) &&
                TIFFWriteDirectory(t) == 1;
        }
    }
    if (!written)
        (void)pw::DeleteFile(tiff_path);
    return written;
}

}  // namespace mailer
