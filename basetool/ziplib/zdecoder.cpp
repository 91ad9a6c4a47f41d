#include "basetool/ziplib/zdecoder.h"

#include "archive/engines/crc/crc_tables.h"
#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/streams.h"
#include "platform/win/file_status.h"

namespace basetool::ziplib {

TQbZDecoder::TQbZDecoder(std::string password, bool check_byte_mode, std::uint32_t check_value, TStream& stream)
    : m_password(std::move(password)), m_check_byte_mode(check_byte_mode), m_check_value(check_value), m_stream(stream)
{
}

void TQbZDecoder::InitKeys()
{
    m_keys[0] = 0x12345678u;
    m_keys[1] = 0x23456789u;
    m_keys[2] = 0x34567890u;
    for (char c : m_password)
        UpdateKeys(static_cast<std::uint8_t>(c));
}

void TQbZDecoder::UpdateKeys(std::uint8_t plain)
{
    m_keys[0] = archive::Crc32Byte(plain, m_keys[0]);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = archive::Crc32Byte(static_cast<std::uint8_t>(m_keys[1] >> 24), m_keys[2]);
}

std::uint8_t TQbZDecoder::KeyByte() const
{
    const std::uint32_t t = (m_keys[2] | 2) & 0xFFFF;
    return static_cast<std::uint8_t>((t * (t ^ 1)) >> 8);
}

std::uint8_t TQbZDecoder::Encode(std::uint8_t plain)
{
    const std::uint8_t k = KeyByte();
    UpdateKeys(plain);
    return static_cast<std::uint8_t>(plain ^ k);
}

void TQbZDecoder::WriteHeader()
{
    std::uint8_t random[10] = {};
    if (!platform::win::SystemRandomBytes(random, sizeof random))
        throw Exception("No random bytes for the encryption header");
    InitKeys();
    for (std::size_t i = 0; i < 10; ++i)
        m_header[i] = Encode(random[i]);
    InitKeys();
    for (std::size_t i = 0; i < 10; ++i)
        m_header[i] = Encode(m_header[i]);
    m_header[10] = Encode(static_cast<std::uint8_t>(m_check_value >> 16));
    m_header[11] = Encode(static_cast<std::uint8_t>(m_check_value >> 24));
    m_stream.WriteBuffer(m_header, kHeaderSize);
}

void TQbZDecoder::CheckHeader()
{
    const std::int64_t at = m_stream.Position();
    for (int attempt = 0; attempt < Retries; ++attempt) {
        InitKeys();
        m_stream.SetPosition(at);
        m_stream.ReadBuffer(m_header, kHeaderSize);
        DecodeBuffer(m_header, kHeaderSize);
        const auto high = static_cast<std::uint8_t>(m_check_value >> 24);
        const auto low = static_cast<std::uint8_t>(m_check_value >> 16);
        const bool fits = m_check_byte_mode ? m_header[11] == high : (m_header[11] == high && m_header[10] == low);
        if (fits)
            return;
        if (!OnPassword)
            throw EQbZipInvalidPassword();
        OnPassword(m_password);
    }
    throw EQbZipInvalidPassword();
}

void TQbZDecoder::EncodeBuffer(std::uint8_t* buffer, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        buffer[i] = Encode(buffer[i]);
}

void TQbZDecoder::DecodeBuffer(std::uint8_t* buffer, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto plain = static_cast<std::uint8_t>(buffer[i] ^ KeyByte());
        UpdateKeys(plain);
        buffer[i] = plain;
    }
}

}  // namespace basetool::ziplib
