#include "basetool/tool_routines.h"

#include <array>
#include <mutex>
#include <vector>

#include "basetool/fixed_text.h"
#include "core/msgbase/mail_header.h"
#include "core/util/hex_number.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"
#include "platform/win/temp_files.h"

namespace basetool {
namespace {

namespace pw = platform::win;

std::mutex g_temp_lock;
std::string g_temp_folder;

}  // namespace

char StatusLetter(std::uint32_t status)
{
    struct Mark
    {
        std::uint32_t bit;
        char letter;
    };
    static constexpr Mark kMarks[] = {{0x0001, 'D'}, {0x0400, 'F'}, {0x0080, 'A'}, {0x1000, 'B'},
                                      {0x0200, '2'}, {0x0040, 'S'}, {0x0020, 'P'}, {0x0008, 'x'}};
    for (const Mark& m : kMarks)
        if (status & m.bit)
            return m.letter;
    return ' ';
}

std::int32_t HexToInt(std::string_view text)
{
    // With a "$" the text must be "$" and digits; without, the digits alone.
    if (text.find('$') != std::string_view::npos) {
        if (text.front() != '$')
            return 0;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 8)
        return 0;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int d = core::HexDigitValue(c);
        if (d < 0)
            return 0;
        value = value << 4 | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
}

std::string IntToHexStr(std::uint32_t number, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[number & 0xF]);
        number >>= 4;
    } while (number != 0);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

std::string AddBackslash(std::string_view folder)
{
    while (!folder.empty() && folder.back() == ' ')
        folder.remove_suffix(1);
    if (folder.empty())
        return {};
    std::string out(folder);
    if (!pw::IsPathSeparator(out.back()))
        out += '/';
    return out;
}

std::string ExpandFileName(std::string_view path)
{
    std::string whole = !path.empty() && pw::IsPathSeparator(path.front())
                            ? std::string(path)
                            : pw::JoinPath(pw::GetCurrentDirectory(), path);
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= whole.size()) {
        std::size_t to = from;
        while (to < whole.size() && !pw::IsPathSeparator(whole[to]))
            ++to;
        const std::string part = whole.substr(from, to - from);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        from = to + 1;
    }
    std::string out;
    for (const std::string& part : parts)
        out += "/" + part;
    return out.empty() ? "/" : out;
}

void SetTempDir(std::string folder)
{
    std::lock_guard lock(g_temp_lock);
    g_temp_folder = std::move(folder);
}

std::string GetTempDir()
{
    std::string folder;
    {
        std::lock_guard lock(g_temp_lock);
        folder = g_temp_folder;
    }
    if (folder.empty() || pw::MakePrivateFolder(folder) != pw::FileError::None)
        return {};
    return AddBackslash(folder);
}

std::string GetExeVersion()
{
    return VESK_TOOL_VERSION;
}

std::string ReadMesAreaName(std::string_view mes_path)
{
    pw::File file;
    if (file.Open(mes_path, {}) != pw::FileError::None)
        return {};
    return ReadMesAreaTag(file);
}

std::string ReadMesAreaTag(pw::File& mes)
{
    std::array<std::uint8_t, core::MailTextPrefix::kTagBytes> field{};
    std::size_t done = 0;
    (void)mes.ReadAt(core::MailTextPrefix::kTagOffset, field.data(), field.size(), done);
    return FixedToStr(field, 0, field.size() - 1);
}

}  // namespace basetool
