#include "core/lines/modem_settings.h"

#include "core/catalog/show_message.h"
#include "core/settings/base_paths.h"
#include "core/util/byte_fields.h"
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

std::string ReadText(std::span<const std::uint8_t> record, std::size_t offset)
{
    return le::GetText(record, offset, kModemTextSize - 1);
}

void WriteText(ModemRecordBytes& out, std::size_t offset, const std::string& text)
{
    le::PutText(out, offset, kModemTextSize - 1, text);
}

std::mutex g_shared_lock;
ModemSettings g_shared;
ModemRecordBytes* g_shared_block = nullptr;

}  // namespace

ModemSettings DecodeModemSettings(std::span<const std::uint8_t> bytes)
{
    // A short record reads as if zero-filled to its full size.
    ModemRecordBytes record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    ModemSettings s;
    s.name = ReadText(record, kName);
    s.answerCommand = ReadText(record, kAnswer);
    s.dialCommand = ReadText(record, kDial);
    s.init1 = ReadText(record, kInit1);
    s.init2 = ReadText(record, kInit2);
    s.init3 = ReadText(record, kInit3);
    s.comPort = le::GetI32(record, kComPort);
    s.rtsCts = le::GetI32(record, kRtsCts);
    s.xonXoff = le::GetI32(record, kXonXoff);
    s.speed = le::GetI32(record, kSpeed);
    s.dataBits8 = le::GetI32(record, kData8);
    s.dataBits7 = le::GetI32(record, kData7);
    s.parityNone = le::GetI32(record, kParityNone);
    s.parityOdd = le::GetI32(record, kParityOdd);
    s.parityEven = le::GetI32(record, kParityEven);
    s.stopBits1 = le::GetI32(record, kStop1);
    s.stopBits2 = le::GetI32(record, kStop2);
    s.command1 = ReadText(record, kCommand1);
    s.command2 = ReadText(record, kCommand2);
    s.command3 = ReadText(record, kCommand3);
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
    le::PutI32(out, kComPort, s.comPort);
    le::PutI32(out, kRtsCts, s.rtsCts);
    le::PutI32(out, kXonXoff, s.xonXoff);
    le::PutI32(out, kSpeed, s.speed);
    le::PutI32(out, kData8, s.dataBits8);
    le::PutI32(out, kData7, s.dataBits7);
    le::PutI32(out, kParityNone, s.parityNone);
    le::PutI32(out, kParityOdd, s.parityOdd);
    le::PutI32(out, kParityEven, s.parityEven);
    le::PutI32(out, kStop1, s.stopBits1);
    le::PutI32(out, kStop2, s.stopBits2);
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
    return g_shared_block ? DecodeModemSettings(*g_shared_block) : g_shared;
}

void SetSharedModemSettings(const ModemSettings& settings)
{
    const std::lock_guard lock(g_shared_lock);
    if (g_shared_block)
        *g_shared_block = EncodeModemSettings(settings);
    else
        g_shared = settings;
}

void BindSharedModemRecord(ModemRecordBytes* block)
{
    const std::lock_guard lock(g_shared_lock);
    g_shared_block = block;
}

void ReleaseSharedModemRecord(const ModemRecordBytes* block)
{
    const std::lock_guard lock(g_shared_lock);
    if (!block || g_shared_block != block)
        return;
    g_shared = DecodeModemSettings(*g_shared_block);
    g_shared_block = nullptr;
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
        if (file.Read(bytes.data() + total, bytes.size() - total, done) != platform::win::FileError::None || done == 0)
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
    case platform::win::FileError::None: return ModemSaveResult::Saved;
    case platform::win::FileError::NotFound:
    case platform::win::FileError::PathNotFound:
    case platform::win::FileError::AccessDenied:
    case platform::win::FileError::IsDirectory:
    case platform::win::FileError::NotDirectory: return ModemSaveResult::CannotCreate;
    default: return ModemSaveResult::WriteFailed;
    }
}

}  // namespace core
