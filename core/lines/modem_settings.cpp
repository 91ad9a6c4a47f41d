#include "core/lines/modem_settings.h"

#include "core/catalog/show_message.h"
#include "core/settings/base_paths.h"
#include "core/util/path_helpers.h"
#include "platform/win/file.h"
#include "platform/win/file_system.h"

#include <algorithm>
#include <mutex>

namespace core {

namespace {

constexpr std::size_t kName = 0;
constexpr std::size_t kAnswer = 100;
constexpr std::size_t kDial = 200;
constexpr std::size_t kInit1 = 300;
constexpr std::size_t kInit2 = 400;
constexpr std::size_t kInit3 = 500;
constexpr std::size_t kComPort = 600;
constexpr std::size_t kRtsCts = 604;
constexpr std::size_t kXonXoff = 608;
constexpr std::size_t kSpeed = 612;
constexpr std::size_t kData8 = 616;
constexpr std::size_t kData7 = 620;
constexpr std::size_t kParityNone = 624;
constexpr std::size_t kParityOdd = 628;
constexpr std::size_t kParityEven = 632;
constexpr std::size_t kStop1 = 636;
constexpr std::size_t kStop2 = 640;
constexpr std::size_t kCommand1 = 668;
constexpr std::size_t kCommand2 = 768;
constexpr std::size_t kCommand3 = 868;
static_assert(kCommand3 + kModemTextSize == kModemRecordSize);

std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return offset < bytes.size() ? bytes[offset] : 0;
}

std::string ReadText(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < kModemTextSize; ++i) {
        const std::uint8_t c = ByteAt(bytes, offset + i);
        if (c == 0)
            break;
        text += static_cast<char>(c);
    }
    return text;
}

std::int32_t ReadInt(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(ByteAt(bytes, offset + i)) << (8 * i);
    return static_cast<std::int32_t>(v);
}

void WriteText(ModemRecordBytes& out, std::size_t offset, const std::string& text)
{
    const std::size_t n = std::min(text.size(), kModemTextSize - 1);
    for (std::size_t i = 0; i < n; ++i)
        out[offset + i] = static_cast<std::uint8_t>(text[i]);
}

void WriteInt(ModemRecordBytes& out, std::size_t offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        out[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::mutex g_shared_lock;
ModemSettings g_shared;

}  // namespace

ModemSettings DecodeModemSettings(std::span<const std::uint8_t> bytes)
{
    ModemSettings s;
    s.name = ReadText(bytes, kName);
    s.answerCommand = ReadText(bytes, kAnswer);
    s.dialCommand = ReadText(bytes, kDial);
    s.init1 = ReadText(bytes, kInit1);
    s.init2 = ReadText(bytes, kInit2);
    s.init3 = ReadText(bytes, kInit3);
    s.comPort = ReadInt(bytes, kComPort);
    s.rtsCts = ReadInt(bytes, kRtsCts);
    s.xonXoff = ReadInt(bytes, kXonXoff);
    s.speed = ReadInt(bytes, kSpeed);
    s.dataBits8 = ReadInt(bytes, kData8);
    s.dataBits7 = ReadInt(bytes, kData7);
    s.parityNone = ReadInt(bytes, kParityNone);
    s.parityOdd = ReadInt(bytes, kParityOdd);
    s.parityEven = ReadInt(bytes, kParityEven);
    s.stopBits1 = ReadInt(bytes, kStop1);
    s.stopBits2 = ReadInt(bytes, kStop2);
    s.command1 = ReadText(bytes, kCommand1);
    s.command2 = ReadText(bytes, kCommand2);
    s.command3 = ReadText(bytes, kCommand3);
    return s;
}

ModemRecordBytes EncodeModemSettings(const ModemSettings& s)
{
    ModemRecordBytes out{};
    WriteText(out, kName, s.name);
    WriteText(out, kAnswer, s.answerCommand);
    WriteText(out, kDial, s.dialCommand);
    WriteText(out, kInit1, s.init1);
    WriteText(out, kInit2, s.init2);
    WriteText(out, kInit3, s.init3);
    WriteInt(out, kComPort, s.comPort);
    WriteInt(out, kRtsCts, s.rtsCts);
    WriteInt(out, kXonXoff, s.xonXoff);
    WriteInt(out, kSpeed, s.speed);
    WriteInt(out, kData8, s.dataBits8);
    WriteInt(out, kData7, s.dataBits7);
    WriteInt(out, kParityNone, s.parityNone);
    WriteInt(out, kParityOdd, s.parityOdd);
    WriteInt(out, kParityEven, s.parityEven);
    WriteInt(out, kStop1, s.stopBits1);
    WriteInt(out, kStop2, s.stopBits2);
    WriteText(out, kCommand1, s.command1);
    WriteText(out, kCommand2, s.command2);
    WriteText(out, kCommand3, s.command3);
    return out;
}

ModemSettings DefaultModemSettings()
{
    ModemSettings s;
    s.answerCommand = "ATA";
    s.dialCommand = "ATDP";
    s.init1 = "ATZ";
    s.comPort = 1;
    s.rtsCts = 1;
    s.speed = 57600;
    s.dataBits8 = 1;
    s.parityNone = 1;
    s.stopBits1 = 1;
    return s;
}

ModemSettings SharedModemSettings()
{
    const std::lock_guard lock(g_shared_lock);
    return g_shared;
}

void SetSharedModemSettings(const ModemSettings& settings)
{
    const std::lock_guard lock(g_shared_lock);
    g_shared = settings;
}

}  // namespace core

namespace core {

std::string ModemConfigPath(int second)
{
    return MakePath(BasePath(), second ? "modem2.cfg" : "modem.cfg");
}

int LoadModemConfig(int second, ModemSettings* out)
{
    if (BasePath().empty()) {
        (void)ShowMessage("E_BSDCFGNC");
        return 0;
    }
    platform::win::File file;
    if (file.Open(ModemConfigPath(second), {}) != platform::win::FileError::None)
        return 0;
    ModemRecordBytes bytes{};
    std::size_t total = 0;
    while (total < bytes.size()) {
        std::size_t done = 0;
        if (file.Read(bytes.data() + total, bytes.size() - total, done) != platform::win::FileError::None ||
            done == 0)
            break;
        total += done;
    }
    const ModemSettings settings = DecodeModemSettings(bytes);
    if (out)
        *out = settings;
    else
        SetSharedModemSettings(settings);
    return 1;
}

ModemSaveResult SaveModemConfig(int second, const ModemSettings& settings)
{
    const ModemRecordBytes bytes = EncodeModemSettings(settings);
    const platform::win::FileError error = platform::win::WriteFileAtomically(
        ModemConfigPath(second), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), false);
    switch (error) {
    case platform::win::FileError::None:
        return ModemSaveResult::Saved;
    case platform::win::FileError::NotFound:
    case platform::win::FileError::PathNotFound:
    case platform::win::FileError::AccessDenied:
    case platform::win::FileError::IsDirectory:
    case platform::win::FileError::NotDirectory:
        return ModemSaveResult::CannotCreate;
    default:
        return ModemSaveResult::WriteFailed;
    }
}

}  // namespace core
