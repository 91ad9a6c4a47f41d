#pragma once
// ZOO's LZW (method 1): codes of 9 to 13 bits, least significant bit first; 256 clears the table, 257 ends the
// data, the first free code is 258. The table holds 8192 codes and a string at most 2005 bytes: a stream that
// would go beyond either fails the entry.

#include <string>

#include "archive/components/un_base.h"

namespace archive {

// Decodes the entry of the record (its packed bytes at the archive's current position, m_bytes_left_in_entry of
// them) into output with the running CRC-16.
void DecodeZooLzw(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                  const std::string& name);

}  // namespace archive
