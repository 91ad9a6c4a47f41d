#pragma once
// Receiving in the handshake: the input buffer that collects bytes until they hold a packet name, and the
// reading of an EMSI_DAT's length, data and CRC once its name was seen.

#include <cstddef>
#include <cstdint>
#include <string>

#include "mailer/emsi/emsi_link.h"
#include "mailer/emsi/emsi_packets.h"

namespace mailer {

// Received bytes between packet names, at most kEmsiDatBufferSize; the handshakes log it at each line end.
class EmsiInputBuffer
{
public:
    struct Step
    {
        int kind = kEmsiNone;   // a packet name came (the buffer was cleared)
        bool line_end = false;  // CR, LF or NUL came: the text before it is in Text()
        bool overflow = false;  // the buffer was full and was cleared
    };

    Step Add(std::uint8_t byte);
    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

// How the data of an EMSI_DAT came in.
enum class DatReceipt {
    Complete,    // length, data and a matching CRC
    Incomplete,  // fewer bytes than announced within the time-outs, or a length that is no hex number
    TooLong,     // a length beyond the receive buffer: not read
    BadCrc,      // all bytes, but the CRC does not match
};

struct DatTimeouts
{
    int length_ms;
    int data_ms;
    int crc_ms;
};

struct ReceivedDat
{
    DatReceipt receipt = DatReceipt::Incomplete;
    std::string data;
    std::size_t expected = 0;  // the announced length
};

// Reads what follows "**EMSI_DAT": four length digits, the data, four CRC digits; each part in its time-out.
ReceivedDat ReadEmsiDat(EmsiLink& link, const DatTimeouts& timeouts);

}  // namespace mailer
