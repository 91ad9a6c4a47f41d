#pragma once
// Traditional ZIP encryption of one entry: three 32-bit keys from the password, a key-stream byte per data
// byte, and a 12-byte header in front of the data whose last bytes let a password be checked. One coder serves
// one entry in one direction.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace basetool::ziplib {

class TStream;

class TQbZDecoder
{
public:
    static constexpr std::size_t kHeaderSize = 12;
    // Asked for another password after a failed check.
    using PasswordEvent = std::function<void(std::string& new_password)>;

    // The check value is the entry's CRC-32 in both directions (the reader of an entry written with a data
    // descriptor passes its DOS time in the high 16 bits instead); check-byte mode checks one byte, else two.
    TQbZDecoder(std::string password, bool check_byte_mode, std::uint32_t check_value, TStream& stream);

    // Builds and writes the header at the stream's position (ten random bytes, encrypted twice, and the check
    // bytes); the keys then go on with the entry's data.
    void WriteHeader();
    // Reads and checks the header at the stream's position, up to Retries times, asking the event for another
    // password after each failure; EQbZipInvalidPassword when none fits (at once without an event).
    void CheckHeader();

    void EncodeBuffer(std::uint8_t* buffer, std::size_t count);
    void DecodeBuffer(std::uint8_t* buffer, std::size_t count);

    int Retries = 3;
    PasswordEvent OnPassword;
    const std::string& Password() const { return m_password; }

private:
    void InitKeys();
    void UpdateKeys(std::uint8_t plain);
    std::uint8_t KeyByte() const;
    std::uint8_t Encode(std::uint8_t plain);

    std::string m_password;
    bool m_check_byte_mode;
    std::uint32_t m_check_value;
    TStream& m_stream;
    std::uint32_t m_keys[3] = {};
    std::uint8_t m_header[kHeaderSize] = {};
};

}  // namespace basetool::ziplib
