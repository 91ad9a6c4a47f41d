#pragma once
// The lh1 method of LHA: LZ77 over a 4 KB ring (its first 4036 bytes blanks) with an adaptive Huffman code for
// literals and lengths, and a fixed code for the upper six bits of each match position.

#include <string>

#include "archive/components/un_base.h"

namespace archive {

// Decodes the entry of the record (its packed bytes at the archive's current position, m_bytes_left_in_entry of
// them) into output with the running CRC-16.
void DecodeLh1(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
               const std::string& name);

}  // namespace archive
