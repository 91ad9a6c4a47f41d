#pragma once
// `DetectModems`: the modems of the database "modems.ini" (in the data directory) that answer their query on
// the first modem's port as the record expects.
//   280-byte records: 0 name, 40 query command, 80 expected reply, 120, 160, 200 init strings 1-3, 240 unused;
//   each text NUL-terminated within its 40 bytes.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/config/config_list.h"

namespace mailer {

inline constexpr const char* kModemDatabaseName = "modems.ini";
inline constexpr std::size_t kModemDatabaseRecordSize = 280;

struct ModemDatabaseRecord
{
    std::string name;
    std::string query;
    std::string reply;
    std::string init1;
    std::string init2;
    std::string init3;
};

// Every whole record of the bytes.
std::vector<ModemDatabaseRecord> DecodeModemDatabase(std::span<const std::uint8_t> bytes);

// For each record, "Testing modem : %s" in the mailer log, the query sent with LF and CR, the reply lines read
// (500 ms per byte, a line holding the query is its echo, at most 5 s): a line equal to the expected reply (any
// case) and a successful `InitModem` with the record's strings add the record's index to found. The number
// found; 0 without "modems.ini" or when the port does not open.
int DetectModems(core::CConfigList& found);

}  // namespace mailer
