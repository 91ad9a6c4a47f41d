#include "mailer/emsi/emsi_receive.h"

namespace mailer {

EmsiInputBuffer::Step EmsiInputBuffer::Add(std::uint8_t byte)
{
    Step step;
    if (byte == '\r' || byte == '\n' || byte == 0) {
        step.line_end = true;
        return step;
    }
    if (m_text.size() >= kEmsiDatBufferSize) {
        m_text.clear();
        step.overflow = true;
    }
    m_text += static_cast<char>(byte);
    // A name is complete ten characters after its stars: only the end of the buffer can have made one.
    const std::size_t from = m_text.size() >= 10 ? m_text.size() - 10 : 0;
    step.kind = ClassifyEmsi(std::string_view(m_text).substr(from));
    if (step.kind != kEmsiNone)
        m_text.clear();
    return step;
}

ReceivedDat ReadEmsiDat(EmsiLink& link, const DatTimeouts& timeouts)
{
    ReceivedDat r;
    std::string length;
    std::uint16_t announced = 0;
    if (link.ReadText(length, 4, timeouts.length_ms) != 4 || !ParseHex4(length, announced))
        return r;
    r.expected = announced;
    if (r.expected > kEmsiDatBufferSize) {
        r.receipt = DatReceipt::TooLong;
        return r;
    }
    if (link.ReadText(r.data, r.expected, timeouts.data_ms) != r.expected)
        return r;
    std::string crc_digits;
    std::uint16_t crc = 0;
    if (link.ReadText(crc_digits, 4, timeouts.crc_ms) != 4)
        return r;
    r.receipt =
        ParseHex4(crc_digits, crc) && crc == EmsiDatCrc(length, r.data) ? DatReceipt::Complete : DatReceipt::BadCrc;
    return r;
}

}  // namespace mailer
