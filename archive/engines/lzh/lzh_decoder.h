#pragma once
// The LZH static-Huffman decoder: blocks of Huffman-coded literals, match lengths and match positions, each block
// with its own code tables sent as code lengths. ARJ methods 1 to 3, LHA lh4 to lh6, ZOO method 2 and BH
// method 1 all use it, each with its own parameters.

#include <cstdint>
#include <string>

#include "archive/components/un_base.h"

namespace archive {

struct LzhDecoderParams
{
    int crc_width = 16;          // of the entry's running CRC, kept by the writer
    unsigned positions = 14;     // the number of match-position codes (NP)
    unsigned position_bits = 4;  // width of the field that counts the position code lengths
    bool decrypt = false;        // every read asks the block reader to decrypt
    std::size_t ring_size = 26624;
};

// The parameters of one entry, as the formats name them: the CRC width, NP - 1, the position count bits and the
// variant (1 or 2: the input is decrypted; below 5 a ring of 26624 bytes, else 32768).
LzhDecoderParams LzhInitDecoder(int crc_width, unsigned positions_minus_1, unsigned position_bits, unsigned variant);

// Decodes the entry of the record (its packed bytes at the archive's current position, m_bytes_left_in_entry of
// them) into output until its unpacked size is reached. Damage fails the entry through m_entry_truncated, with
// a report; the bytes decoded up to there are written.
void LzhDecodeStatic(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                     const std::string& name, const LzhDecoderParams& params);

}  // namespace archive
