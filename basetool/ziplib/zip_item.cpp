#include "basetool/ziplib/zip_item.h"

#include "platform/win/code_page.h"

namespace basetool::ziplib {

namespace pw = platform::win;

std::string TQbZipItem::GetFileName() const
{
    return pw::OemToAnsi(m_header.FileName);
}

void TQbZipItem::SetFileName(const std::string& value)
{
    m_file_name = value;
    m_header.FileName = value;
}

void TQbZipItem::SetUncompressedSize(std::uint32_t value)
{
    m_uncompressed_size = value;
    m_header.UncompressedSize = value;
}

std::string AnsiToOemName(const std::string& ansi)
{
    const pw::CodePagePair pages = pw::CurrentCodePages();
    std::string oem;
    oem.reserve(ansi.size());
    for (char c : ansi) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            oem.push_back(c);
            continue;
        }
        const char16_t unicode = pw::ByteToUnicode(byte, pages.ansi);
        const std::uint8_t o = pw::UnicodeToByte(unicode, pages.oem);
        oem.push_back(o == '?' ? '_' : static_cast<char>(o));
    }
    return oem;
}

}  // namespace basetool::ziplib
