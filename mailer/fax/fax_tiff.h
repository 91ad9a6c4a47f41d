#pragma once
// The built-in converter of received pages: the raw G3 pages of a fax folder, as the reception stores them
// (first bit of the line in bit 7), into one multi-page TIFF "pages.tif" with G3 compression, the page data
// taken over as it is.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mailer {

inline constexpr const char* kFaxDocumentName = "pages.tif";

// How the pages were sent, from the session parameters of the call.
struct FaxPageFormat
{
    bool fine = false;   // 196 lines per inch, else 98
    bool two_d = false;  // 2-D coding (a tag bit after each EOL)
    int width = 1728;    // pixels per line
};
FaxPageFormat FaxPageFormatOf(const std::array<int, 8>& session);

// The lines of a raw G3 page: the stretches between EOL codes that hold any code (so neither fill bits nor the
// six EOLs that end the page count).
int CountFaxRows(std::span<const std::uint8_t> data, bool two_d);

// Writes the pages, in the order given, as the pages of one TIFF; pages without a line are left out. false when
// no page was written or the file could not be made (then no file is left).
bool WriteFaxTiff(const std::string& tiff_path, const std::vector<std::string>& page_paths,
                  const FaxPageFormat& format);

}  // namespace mailer
