#include "core/util/crc.h"

#include "platform/serial/checksum.h"

namespace core {

// The tables and steps are those of the serial-line library, so the station has one implementation of each.
std::uint32_t Crc32Update(std::uint32_t crc, std::uint8_t byte)
{
    return platform::serial::Crc32Step(crc, byte);
}

std::uint16_t Crc16Update(std::uint16_t crc, std::uint8_t byte)
{
    return platform::serial::Crc16AugmentedStep(crc, byte);
}

std::uint16_t Crc16ReflectedUpdate(std::uint16_t crc, std::uint8_t byte)
{
    return platform::serial::Crc16ReflectedStep(crc, byte);
}

std::uint32_t Crc32(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc32Update(crc, p[i]);
    return crc;
}

std::uint16_t Crc16(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc16Update(crc, p[i]);
    return crc;
}

std::uint16_t Crc16Reflected(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc16ReflectedUpdate(crc, p[i]);
    return crc;
}

}  // namespace core
