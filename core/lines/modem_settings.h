#pragma once
// The modem settings record: 968 bytes per modem in "modem.cfg" (first modem) and "modem2.cfg" (second modem)
// in `BasePath`, shared by the modem setup, the quick setup and the mailer. This room is the one definition
// of its layout; everything reads and writes the record through ModemSettings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace core {

//  offset size field                      offset size field
//       0  100 modem name                    612    4 speed in bit/s
//     100  100 answer command                616    4 1 = 8 data bits
//     200  100 dial command                  620    4 1 = 7 data bits
//     300  100 init string 1                 624    4 1 = no parity
//     400  100 init string 2                 628    4 1 = odd parity
//     500  100 init string 3                 632    4 1 = even parity
//     600    4 COM port (1 = COM1)           636    4 1 = one stop bit
//     604    4 1 = RTS/CTS flow control      640    4 1 = two stop bits
//     608    4 1 = XON/XOFF flow control     644   24 zero
//     668  100 command 1 before dialling     768  100 command 2     868  100 command 3
// Texts are NUL-terminated (at most 99 characters), integers 32-bit little-endian, other bytes zero.
constexpr std::size_t kModemRecordSize = 968;
constexpr std::size_t kModemTextSize = 100;

struct ModemSettings
{
    std::string name;
    std::string answerCommand;
    std::string dialCommand;
    std::string init1;
    std::string init2;
    std::string init3;
    std::int32_t comPort = 0;
    std::int32_t rtsCts = 0;
    std::int32_t xonXoff = 0;
    std::int32_t speed = 0;
    std::int32_t dataBits8 = 0;
    std::int32_t dataBits7 = 0;
    std::int32_t parityNone = 0;
    std::int32_t parityOdd = 0;
    std::int32_t parityEven = 0;
    std::int32_t stopBits1 = 0;
    std::int32_t stopBits2 = 0;
    std::string command1;
    std::string command2;
    std::string command3;
};

using ModemRecordBytes = std::array<std::uint8_t, kModemRecordSize>;

// Field by field from a record; a shorter input reads as if zero-filled to 968 bytes.
ModemSettings DecodeModemSettings(std::span<const std::uint8_t> bytes);
// The 968 bytes of a record; texts longer than 99 characters are cut.
ModemRecordBytes EncodeModemSettings(const ModemSettings& settings);
// The values a modem has before its file exists: "ATZ", "ATDP", "ATA", COM1, 57600 bit/s, 8N1, RTS/CTS.
ModemSettings DefaultModemSettings();

// "modem.cfg" for the first modem (second 0), "modem2.cfg" for the second, in `BasePath`.
std::string ModemConfigPath(int second);

// Reads the record of the first or second modem into out (null: the shared record). 1 when read (a short
// file leaves the rest zero), 0 when the file is missing; "E_BSDCFGNC" and 0 when `BasePath` is empty.
int LoadModemConfig(int second, ModemSettings* out);

enum class ModemSaveResult { Saved, CannotCreate, WriteFailed };
// Writes the record of the first or second modem whole.
[[nodiscard]] ModemSaveResult SaveModemConfig(int second, const ModemSettings& settings);

// The process-wide record, normally the first modem's, that the mailer and the listener read. Once a block is
// bound (the main window's, for the whole run), the record lives in its 968 bytes; null unbinds it.
ModemSettings SharedModemSettings();
void SetSharedModemSettings(const ModemSettings& settings);
void BindSharedModemRecord(ModemRecordBytes* block);
// When the record lives in that block: it moves back into this room, with the block's values.
void ReleaseSharedModemRecord(const ModemRecordBytes* block);

}  // namespace core
