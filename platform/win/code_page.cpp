#include "platform/win/code_page.h"

#include <array>
#include <atomic>
#include <cstdlib>

#include "platform/win/code_page_tables.h"

namespace platform::win {

namespace {

constexpr int kPageCount = 4;

const std::array<char16_t, 256>& ToUnicodeTable(CodePage cp)
{
    switch (cp) {
    case CodePage::Cp437: return detail::kCp437ToUnicode;
    case CodePage::Cp866: return detail::kCp866ToUnicode;
    case CodePage::Cp1251: return detail::kCp1251ToUnicode;
    case CodePage::Cp1252: break;
    }
    return detail::kCp1252ToUnicode;
}

// Nearest look-alike for characters a page lacks: box drawing and blocks become ASCII.
std::uint8_t Fallback(char32_t u)
{
    if (u == 0x2500 || u == 0x2550 || u == 0x2012 || u == 0x2013 || u == 0x2014)
        return '-';
    if (u == 0x2502 || u == 0x2551)
        return '|';
    if (u >= 0x2500 && u <= 0x257F)
        return '+';
    if (u >= 0x2580 && u <= 0x259F)
        return '#';
    if (u == 0x00A0)
        return ' ';
    return '?';
}

// Derived tables of one page: Unicode -> byte is done by search over the 256 entries once at build time.
struct PageTables
{
    std::array<std::uint8_t, 256> upper{};
    std::array<std::uint8_t, 256> lower{};
};

std::uint8_t Lookup(char32_t u, CodePage cp, bool& found)
{
    const auto& t = ToUnicodeTable(cp);
    for (int b = 0; b < 256; ++b) {
        if (t[static_cast<std::size_t>(b)] == u) {
            found = true;
            return static_cast<std::uint8_t>(b);
        }
    }
    found = false;
    return Fallback(u);
}

char32_t UnicodeUpper(char32_t u)
{
    if (u < 0x80)
        return (u >= 'a' && u <= 'z') ? u - 32 : u;
    // Latin-1 and Latin Extended letters the four pages hold, Cyrillic, Greek.
    if ((u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return u - 0x20;
    if (u == 0xFF)
        return 0x178;
    if (u >= 0x430 && u <= 0x44F)
        return u - 0x20;
    if (u >= 0x450 && u <= 0x45F)
        return u - 0x50;
    if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2)
        return u - 0x20;
    if (u == 0x491)
        return 0x490;
    if (u == 0x153 || u == 0x161 || u == 0x17E)
        return u - 1;
    return u;
}

PageTables BuildTables(CodePage cp)
{
    PageTables pt;
    const auto& t = ToUnicodeTable(cp);
    for (int b = 0; b < 256; ++b) {
        pt.upper[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
        pt.lower[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(b);
    }
    for (int b = 0; b < 256; ++b) {
        const char32_t u = t[static_cast<std::size_t>(b)];
        const char32_t up = UnicodeUpper(u);
        if (up == u)
            continue;
        bool found = false;
        const std::uint8_t ub = Lookup(up, cp, found);
        if (found) {
            pt.upper[static_cast<std::size_t>(b)] = ub;
            pt.lower[ub] = static_cast<std::uint8_t>(b);
        }
    }
    return pt;
}

const PageTables& Tables(CodePage cp)
{
    static const std::array<PageTables, kPageCount> all = {BuildTables(CodePage::Cp437), BuildTables(CodePage::Cp866),
                                                           BuildTables(CodePage::Cp1251),
                                                           BuildTables(CodePage::Cp1252)};
    return all[static_cast<std::size_t>(cp)];
}

// Byte-to-byte conversion between two pages.
std::array<std::uint8_t, 256> BuildConversion(CodePage from, CodePage to)
{
    std::array<std::uint8_t, 256> conv{};
    const auto& t = ToUnicodeTable(from);
    for (int b = 0; b < 256; ++b) {
        bool found = false;
        conv[static_cast<std::size_t>(b)] = Lookup(t[static_cast<std::size_t>(b)], to, found);
    }
    return conv;
}

const std::array<std::uint8_t, 256>& Conversion(CodePage from, CodePage to)
{
    static const auto all = [] {
        std::array<std::array<std::uint8_t, 256>, kPageCount * kPageCount> a{};
        for (int f = 0; f < kPageCount; ++f)
            for (int t = 0; t < kPageCount; ++t)
                a[static_cast<std::size_t>(f * kPageCount + t)] =
                    BuildConversion(static_cast<CodePage>(f), static_cast<CodePage>(t));
        return a;
    }();
    return all[static_cast<std::size_t>(static_cast<int>(from) * kPageCount + static_cast<int>(to))];
}

std::atomic<int> g_pair{-1};  // oem * 16 + ansi once set

int Encode(CodePagePair p)
{
    return static_cast<int>(p.oem) * 16 + static_cast<int>(p.ansi);
}

void AppendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

CodePagePair DefaultCodePages()
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* v = std::getenv(name);
        if (v && *v) {
            if ((v[0] == 'r' || v[0] == 'R') && (v[1] == 'u' || v[1] == 'U'))
                return {CodePage::Cp866, CodePage::Cp1251};
            break;
        }
    }
    return {CodePage::Cp437, CodePage::Cp1252};
}

CodePagePair CurrentCodePages()
{
    int v = g_pair.load(std::memory_order_acquire);
    if (v < 0) {
        // The locale is asked once; a pair set meanwhile by another thread stays.
        int unset = -1;
        (void)g_pair.compare_exchange_strong(unset, Encode(DefaultCodePages()), std::memory_order_acq_rel);
        v = g_pair.load(std::memory_order_acquire);
    }
    return {static_cast<CodePage>(v / 16), static_cast<CodePage>(v % 16)};
}

void SetCodePages(CodePagePair pair)
{
    g_pair.store(Encode(pair), std::memory_order_release);
}

bool ParseCodePageName(std::string_view name, CodePage& out)
{
    std::string n;
    for (char c : name) {
        if (c != ' ')
            n += static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
    if (n.rfind("cp", 0) == 0)
        n = n.substr(2);
    if (n == "437")
        out = CodePage::Cp437;
    else if (n == "866")
        out = CodePage::Cp866;
    else if (n == "1251")
        out = CodePage::Cp1251;
    else if (n == "1252")
        out = CodePage::Cp1252;
    else
        return false;
    return true;
}

const char* CodePageName(CodePage cp)
{
    switch (cp) {
    case CodePage::Cp437: return "CP437";
    case CodePage::Cp866: return "CP866";
    case CodePage::Cp1251: return "CP1251";
    case CodePage::Cp1252: break;
    }
    return "CP1252";
}

char16_t ByteToUnicode(std::uint8_t byte, CodePage cp)
{
    return ToUnicodeTable(cp)[byte];
}

std::uint8_t UnicodeToByte(char32_t code_point, CodePage cp)
{
    bool found = false;
    return Lookup(code_point, cp, found);
}

std::string ToUtf8(std::string_view bytes, CodePage cp)
{
    const auto& t = ToUnicodeTable(cp);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, t[static_cast<std::uint8_t>(c)]);
    return out;
}

std::string FromUtf8(std::string_view utf8, CodePage cp)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t u = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            u = b;
        } else if ((b & 0xE0) == 0xC0) {
            u = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            u = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            u = b & 0x07;
            len = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool ok = i + len <= utf8.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<std::uint8_t>(utf8[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                u = (u << 6) | (c & 0x3F);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        out += static_cast<char>(UnicodeToByte(u, cp));
        i += len;
    }
    return out;
}

std::uint8_t OemToAnsiByte(std::uint8_t byte)
{
    const auto p = CurrentCodePages();
    return Conversion(p.oem, p.ansi)[byte];
}

std::uint8_t AnsiToOemByte(std::uint8_t byte)
{
    const auto p = CurrentCodePages();
    return Conversion(p.ansi, p.oem)[byte];
}

void OemToAnsiInPlace(char* text, std::size_t length)
{
    const auto p = CurrentCodePages();
    const auto& conv = Conversion(p.oem, p.ansi);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(conv[static_cast<std::uint8_t>(text[i])]);
}

void AnsiToOemInPlace(char* text, std::size_t length)
{
    const auto p = CurrentCodePages();
    const auto& conv = Conversion(p.ansi, p.oem);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(conv[static_cast<std::uint8_t>(text[i])]);
}

std::string OemToAnsi(std::string_view oem)
{
    std::string s(oem);
    OemToAnsiInPlace(s.data(), s.size());
    return s;
}

std::string AnsiToOem(std::string_view ansi)
{
    std::string s(ansi);
    AnsiToOemInPlace(s.data(), s.size());
    return s;
}

std::uint8_t UpperByte(std::uint8_t byte, CodePage cp)
{
    return Tables(cp).upper[byte];
}
std::uint8_t LowerByte(std::uint8_t byte, CodePage cp)
{
    return Tables(cp).lower[byte];
}

std::string UpperCase(std::string_view text, CodePage cp)
{
    const auto& up = Tables(cp).upper;
    std::string s(text);
    for (auto& c : s)
        c = static_cast<char>(up[static_cast<std::uint8_t>(c)]);
    return s;
}

std::string LowerCase(std::string_view text, CodePage cp)
{
    const auto& low = Tables(cp).lower;
    std::string s(text);
    for (auto& c : s)
        c = static_cast<char>(low[static_cast<std::uint8_t>(c)]);
    return s;
}

int CompareNoCase(std::string_view a, std::string_view b, CodePage cp)
{
    const auto& up = Tables(cp).upper;
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int x = up[static_cast<std::uint8_t>(a[i])];
        const int y = up[static_cast<std::uint8_t>(b[i])];
        if (x != y)
            return x - y;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b, CodePage cp)
{
    return a.size() == b.size() && CompareNoCase(a, b, cp) == 0;
}

std::string UpperAnsi(std::string_view text)
{
    return UpperCase(text, CurrentCodePages().ansi);
}
int CompareNoCaseAnsi(std::string_view a, std::string_view b)
{
    return CompareNoCase(a, b, CurrentCodePages().ansi);
}
bool EqualsNoCaseAnsi(std::string_view a, std::string_view b)
{
    return EqualsNoCase(a, b, CurrentCodePages().ansi);
}

}  // namespace platform::win
