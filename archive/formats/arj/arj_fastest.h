#pragma once
// ARJ's method 4 ("fastest"): literals and matches with lengths and positions in unary-prefixed codes, most
// significant bit first, over a 32 KB ring. A match that reaches before the entry's first byte fails it.

#include <string>

#include "archive/components/un_base.h"

namespace archive {

// Decodes the entry of the record (its packed bytes at the archive's current position, m_bytes_left_in_entry of
// them, decrypted when decrypt) into output with the running CRC-32.
void DecodeArjFastest(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                      const std::string& name, bool decrypt);

}  // namespace archive
