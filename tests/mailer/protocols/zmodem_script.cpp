#include "tests/mailer/protocols/zmodem_script.h"

namespace mailertest {

namespace {

using namespace mailer;

bool HasData(int type)
{
    return type == kZFile || type == kZData || type == kZSInit || type == kZCommand;
}

}  // namespace

int ZStreamDecoder::Unescape(std::uint8_t c)
{
    if (m_escape) {
        m_escape = false;
        if (c >= 'h' && c <= 'k')
            return 0x100 | c;
        return c ^ 0x40;
    }
    if (c == kZdle) {
        m_escape = true;
        return -1;
    }
    return c;
}

std::vector<ZSeen> ZStreamDecoder::Feed(std::string_view bytes)
{
    std::vector<ZSeen> done;
    for (const char ch : bytes) {
        const auto c = static_cast<std::uint8_t>(ch);
        switch (m_mode) {
        case Mode::Idle:
            if (c == '*')
                m_mode = Mode::Pad;
            else if (c != kXon && c != '\r' && c != '\n')
                m_outside += static_cast<char>(c);
            break;
        case Mode::Pad:
            if (c == kZdle)
                m_mode = Mode::Format;
            else if (c != '*')
                m_mode = Mode::Idle;
            break;
        case Mode::Format:
            m_frame = ZSeen{};
            m_frame.header = true;
            m_collected.clear();
            m_hex.clear();
            m_escape = false;
            if (c == kZHex) {
                m_mode = Mode::HexHeader;
            } else {
                m_crc32 = c == kZBin32;
                m_mode = Mode::BinaryHeader;
            }
            break;
        case Mode::HexHeader:
            m_hex += static_cast<char>(c);
            if (m_hex.size() == 14) {
                m_frame.type = std::stoi(m_hex.substr(0, 2), nullptr, 16);
                for (std::size_t i = 0; i < 4; ++i)
                    m_frame.data[i] = static_cast<std::uint8_t>(std::stoi(m_hex.substr(2 + 2 * i, 2), nullptr, 16));
                m_crc32 = false;
                done.push_back(m_frame);
                m_mode = HasData(m_frame.type) ? Mode::Data : Mode::Idle;
                m_collected.clear();
            }
            break;
        case Mode::BinaryHeader: {
            const int v = Unescape(c);
            if (v < 0)
                break;
            m_collected.push_back(static_cast<std::uint8_t>(v));
            if (m_collected.size() == (m_crc32 ? 9u : 7u)) {
                m_frame.type = m_collected[0];
                for (std::size_t i = 0; i < 4; ++i)
                    m_frame.data[i] = m_collected[1 + i];
                done.push_back(m_frame);
                m_mode = HasData(m_frame.type) ? Mode::Data : Mode::Idle;
                m_collected.clear();
            }
            break;
        }
        case Mode::Data: {
            const int v = Unescape(c);
            if (v < 0)
                break;
            if (v & 0x100) {
                m_frame = ZSeen{};
                m_frame.frame_end = v & 0xFF;
                m_frame.bytes = m_collected;
                m_collected.clear();
                m_crc_left = m_crc32 ? 4 : 2;
                m_mode = Mode::DataCrc;
            } else {
                m_collected.push_back(static_cast<std::uint8_t>(v));
            }
            break;
        }
        case Mode::DataCrc:
            if (Unescape(c) < 0)
                break;
            if (--m_crc_left == 0) {
                done.push_back(m_frame);
                m_mode = m_frame.frame_end == kZCrcG || m_frame.frame_end == kZCrcQ ? Mode::Data : Mode::Idle;
            }
            break;
        }
    }
    return done;
}

void ZScript::Attach(platform::serial::LinePair& pair, int side, React react)
{
    m_react = std::move(react);
    pair.SetScript(side, [this](platform::serial::ScriptedPeer& peer, std::string_view arrived) {
        for (const ZSeen& f : m_decoder.Feed(arrived)) {
            m_heard.push_back(f);
            if (m_react)
                m_react(peer, f);
        }
    });
}

std::vector<int> ZScript::HeaderTypes() const
{
    std::vector<int> out;
    for (const ZSeen& f : m_heard)
        if (f.header)
            out.push_back(f.type);
    return out;
}

std::vector<int> ZScript::FrameEnds() const
{
    std::vector<int> out;
    for (const ZSeen& f : m_heard)
        if (!f.header)
            out.push_back(f.frame_end);
    return out;
}

std::string ZScript::Hex(int type, std::int64_t position)
{
    return EncodeZHexHeader(type, ZPosition(position));
}

std::string ZScript::Hex(int type, const ZHeaderData& data)
{
    return EncodeZHexHeader(type, data);
}

std::string ZScript::Bin32(int type, std::int64_t position)
{
    EscapedOutput out;
    return EncodeZBinaryHeader(type, ZPosition(position), true, out);
}

std::string ZScript::Data32(std::string_view bytes, int frame_end)
{
    EscapedOutput out;
    return EncodeZData(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), frame_end, true, out);
}

}  // namespace mailertest
