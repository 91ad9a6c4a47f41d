#include "mailer/transfer/escaped_output.h"

namespace mailer {

void EscapedOutput::SendEscapedByte(std::uint8_t byte)
{
    bool escape = false;
    switch (byte) {
    case 0x10:
    case 0x11:
    case 0x13:
    case kZdle:
    case 0x90:
    case 0x91:
    case 0x93: escape = true; break;
    case 0x0D:
    case 0x8D: escape = m_last == '@'; break;
    default: break;
    }
    if (escape) {
        m_out += static_cast<char>(kZdle);
        byte ^= 0x40;
    }
    m_out += static_cast<char>(byte);
    m_last = byte;
}

void EscapedOutput::SendEscaped(const std::uint8_t* data, std::size_t length)
{
    m_out.reserve(m_out.size() + length + length / 16 + 16);
    for (std::size_t i = 0; i < length; ++i)
        SendEscapedByte(data[i]);
}

void EscapedOutput::SendRaw(std::uint8_t byte)
{
    m_out += static_cast<char>(byte);
    m_last = byte;
}

void EscapedOutput::SendRaw(const std::string& bytes)
{
    m_out += bytes;
    if (!bytes.empty())
        m_last = static_cast<std::uint8_t>(bytes.back());
}

std::string EscapedOutput::Take()
{
    std::string out;
    out.swap(m_out);
    return out;
}

void EscapedOutput::Reset()
{
    m_out.clear();
    m_last = 0;
}

}  // namespace mailer
