#include "mailer/protocols/hydra/hydra_frame.h"

#include "platform/serial/checksum.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr std::uint16_t kCrc16Residue = 0xF0B8;
constexpr std::uint32_t kCrc32Residue = 0xDEBB20E3;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kCancelDles = 5;

struct OptionName
{
    const char* name;
    std::uint16_t bit;
};
constexpr OptionName kOptionNames[] = {
    {"XON", kHydraXon}, {"TLN", kHydraTln}, {"CTL", kHydraCtl}, {"HIC", kHydraHic},
    {"HI8", kHydraHi8}, {"BRK", kHydraBrk}, {"ASC", kHydraAsc}, {"UUE", kHydraUue},
    {"C32", kHydraC32}, {"DEV", kHydraDev}, {"FPT", kHydraFpt},
};

bool MustEscape(std::uint8_t byte, std::uint8_t previous, std::uint16_t options)
{
    const std::uint8_t mask = (options & kHydraHic) ? 0x7F : 0xFF;
    const std::uint8_t c = byte & mask;
    if (c == (kHydraDle & mask))
        return true;
    if ((options & kHydraXon) && (c == 0x11 || c == 0x13))
        return true;
    if ((options & kHydraTln) && c == '\r' && (previous & mask) == '@')
        return true;
    return (options & kHydraCtl) && (c < 0x20 || c == 0x7F);
}

class Escaper
{
public:
    Escaper(std::string& out, std::uint16_t options) : m_out(out), m_options(options) {}
    void Put(std::uint8_t byte)
    {
        if (MustEscape(byte, m_previous, m_options)) {
            m_out += static_cast<char>(kHydraDle);
            m_out += static_cast<char>(byte ^ 0x40);
        } else {
            m_out += static_cast<char>(byte);
        }
        m_previous = byte;
    }

private:
    std::string& m_out;
    std::uint16_t m_options;
    std::uint8_t m_previous = 0;
};

char UuChar(unsigned v)
{
    return static_cast<char>((v & 0x3F) + '!');
}

int HexValue(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool DecodeHex(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == '\\') {
            out.push_back('\\');
            ++i;
            continue;
        }
        if (i + 2 >= in.size())
            return false;
        const int hi = HexValue(in[i + 1]);
        const int lo = HexValue(in[i + 2]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
        i += 2;
    }
    return true;
}

void DecodeAscii(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    std::uint32_t bits = 0;
    int count = 0;
    for (const std::uint8_t c : in) {
        bits |= static_cast<std::uint32_t>(c & 0x7F) << count;
        count += 7;
        while (count >= 8) {
            out.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    }
}

bool DecodeUu(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)
{
    std::uint8_t v[4];
    std::size_t n = 0;
    const auto flush = [&](std::size_t have) {
        if (have >= 2)
            out.push_back(static_cast<std::uint8_t>(v[0] << 2 | v[1] >> 4));
        if (have >= 3)
            out.push_back(static_cast<std::uint8_t>((v[1] & 0x0F) << 4 | v[2] >> 2));
        if (have == 4)
            out.push_back(static_cast<std::uint8_t>((v[2] & 0x03) << 6 | v[3]));
    };
    for (const std::uint8_t c : in) {
        if (c < '!' || c > '`')
            return false;
        v[n++] = static_cast<std::uint8_t>((c - '!') & 0x3F);
        if (n == 4) {
            flush(4);
            n = 0;
        }
    }
    if (n == 1)
        return false;
    flush(n);
    return true;
}

}  // namespace

std::string HydraOptionText(std::uint16_t options)
{
    std::string text;
    for (const OptionName& o : kOptionNames) {
        if (options & o.bit) {
            if (!text.empty())
                text += ',';
            text += o.name;
        }
    }
    return text;
}

std::uint16_t ParseHydraOptions(std::string_view text)
{
    std::uint16_t options = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view word = text.substr(0, comma);
        for (const OptionName& o : kOptionNames)
            if (word == o.name)
                options |= o.bit;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return options;
}

char HydraFormatFor(std::uint8_t type, std::uint16_t link_options)
{
    switch (type) {
    case kHydraStart:
    case kHydraInit:
    case kHydraInitAck:
    case kHydraEnd:
    case kHydraIdle: return kHydraHex;
    default: break;
    }
    if (!(link_options & kHydraHi8))
        return kHydraBinary;
    if ((link_options & kHydraCtl) && (link_options & kHydraUue))
        return kHydraUu;
    if (link_options & kHydraAsc)
        return kHydraAscii;
    return kHydraHex;
}

bool HydraUsesCrc32(char format, std::uint16_t link_options)
{
    return format != kHydraHex && (link_options & kHydraC32);
}

std::string EncodeHydraPacket(std::span<const std::uint8_t> data, std::uint8_t type, char format, bool crc32,
                              std::uint16_t options)
{
    std::vector<std::uint8_t> raw(data.begin(), data.end());
    raw.push_back(type);
    if (crc32) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (const std::uint8_t b : raw)
            crc = ps::Crc32Step(crc, b);
        crc = ~crc;
        for (int i = 0; i < 4; ++i)
            raw.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    } else {
        std::uint16_t crc = 0xFFFF;
        for (const std::uint8_t b : raw)
            crc = ps::Crc16ReflectedStep(crc, b);
        crc = static_cast<std::uint16_t>(~crc);
        raw.push_back(static_cast<std::uint8_t>(crc));
        raw.push_back(static_cast<std::uint8_t>(crc >> 8));
    }

    std::string out;
    out.reserve(raw.size() * 2 + 8);
    out += static_cast<char>(kHydraDle);
    out += format;
    Escaper escaped(out, options);
    switch (format) {
    case kHydraHex:
        for (const std::uint8_t b : raw) {
            if (b & 0x80) {
                out += '\\';
                out += kHexDigits[b >> 4];
                out += kHexDigits[b & 0x0F];
            } else if (b < 0x20 || b == 0x7F) {
                out += static_cast<char>(kHydraDle);
                out += static_cast<char>(b ^ 0x40);
            } else if (b == '\\') {
                out += "\\\\";
            } else {
                out += static_cast<char>(b);
            }
        }
        break;
    case kHydraAscii: {
        std::uint32_t bits = 0;
        int count = 0;
        for (const std::uint8_t b : raw) {
            bits |= static_cast<std::uint32_t>(b) << count;
            count += 8;
            while (count >= 7) {
                escaped.Put(static_cast<std::uint8_t>(bits & 0x7F));
                bits >>= 7;
                count -= 7;
            }
        }
        if (count > 0)
            escaped.Put(static_cast<std::uint8_t>(bits & 0x7F));
        break;
    }
    case kHydraUu: {
        std::size_t i = 0;
        for (; i + 3 <= raw.size(); i += 3) {
            out += UuChar(raw[i] >> 2);
            out += UuChar((raw[i] << 4 & 0x30) | (raw[i + 1] >> 4 & 0x0F));
            out += UuChar((raw[i + 1] << 2 & 0x3C) | (raw[i + 2] >> 6 & 0x03));
            out += UuChar(raw[i + 2] & 0x3F);
        }
        const std::size_t rest = raw.size() - i;
        if (rest > 0) {
            const std::uint8_t second = rest == 2 ? raw[i + 1] : 0;
            out += UuChar(raw[i] >> 2);
            out += UuChar((raw[i] << 4 & 0x30) | (second >> 4 & 0x0F));
            if (rest == 2)
                out += UuChar(second << 2 & 0x3C);
        }
        break;
    }
    default:
        for (const std::uint8_t b : raw)
            escaped.Put(b);
        break;
    }
    out += static_cast<char>(kHydraDle);
    out += kHydraPacketEnd;
    if (type != kHydraData && format != kHydraBinary)
        out += "\r\n";
    return out;
}

HydraRead HydraPacketReader::Feed(std::uint8_t byte, bool crc32)
{
    if (byte == kHydraDle) {
        m_after_dle = true;
        if (++m_dle_count <= kCancelDles)
            return HydraRead::Nothing;
        m_dle_count = 0;
        m_after_dle = false;
        return HydraRead::Cancel;
    }
    // Four DLE bytes and the DLE of a packet start are no cancel; five DLE bytes and anything else are.
    const bool packet_start = byte >= kHydraBinary && byte <= kHydraUu;
    const bool cancel = m_dle_count >= kCancelDles && !(m_dle_count == kCancelDles && packet_start);
    m_dle_count = 0;
    if (cancel) {
        m_after_dle = false;
        return HydraRead::Cancel;
    }
    if (m_after_dle) {
        m_after_dle = false;
        switch (byte) {
        case kHydraBinary:
        case kHydraHex:
        case kHydraAscii:
        case kHydraUu:
            m_in_packet = true;
            m_format = static_cast<char>(byte);
            m_raw.clear();
            return HydraRead::Started;
        case kHydraPacketEnd:
            if (!m_in_packet)
                return HydraRead::Nothing;
            m_in_packet = false;
            return End(crc32);
        default: byte ^= 0x40; break;
        }
    }
    if (!m_in_packet)
        return HydraRead::Nothing;
    m_raw.push_back(byte);
    if (m_raw.size() >= kHydraMaxCollected) {
        m_in_packet = false;
        m_raw.clear();
        return HydraRead::TooLong;
    }
    return HydraRead::Nothing;
}

HydraRead HydraPacketReader::End(bool crc32)
{
    m_decoded.clear();
    bool decoded = true;
    switch (m_format) {
    case kHydraHex: decoded = DecodeHex(m_raw, m_decoded); break;
    case kHydraAscii: DecodeAscii(m_raw, m_decoded); break;
    case kHydraUu: decoded = DecodeUu(m_raw, m_decoded); break;
    default: m_decoded.swap(m_raw); break;
    }
    m_raw.clear();
    if (!decoded)
        return HydraRead::Dropped;
    const bool use32 = crc32 && m_format != kHydraHex;
    const std::size_t crc_size = use32 ? 4 : 2;
    if (m_decoded.size() <= crc_size)
        return HydraRead::Dropped;
    bool good = false;
    if (use32) {
        std::uint32_t crc = 0xFFFFFFFF;
        for (const std::uint8_t b : m_decoded)
            crc = ps::Crc32Step(crc, b);
        good = crc == kCrc32Residue;
    } else {
        std::uint16_t crc = 0xFFFF;
        for (const std::uint8_t b : m_decoded)
            crc = ps::Crc16ReflectedStep(crc, b);
        good = crc == kCrc16Residue;
    }
    const std::size_t type_at = m_decoded.size() - crc_size - 1;
    m_packet.format = m_format;
    m_packet.type = m_decoded[type_at];
    m_packet.data.assign(m_decoded.begin(), m_decoded.begin() + static_cast<std::ptrdiff_t>(type_at));
    return good ? HydraRead::Packet : HydraRead::BadCrc;
}

}  // namespace mailer
