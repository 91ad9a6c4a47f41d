#include "mailer/protocols/zmodem/zmodem_frame.h"

#include <algorithm>

#include "mailer/transfer/session_log.h"
#include "platform/serial/checksum.h"

namespace mailer {

namespace {

namespace ps = platform::serial;

constexpr std::uint32_t kCrc32Residue = 0xDEBB20E3;
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kFrameEndFlag = 0x100;
constexpr int kGotCancel = 0x200;  // five CAN bytes, apart from every byte value
constexpr int kCancelsToAbort = 5;
constexpr std::uint8_t kZRub0 = 'l';
constexpr std::uint8_t kZRub1 = 'm';

std::uint16_t Crc16(const std::uint8_t* p, std::size_t n, std::uint16_t crc = 0)
{
    for (std::size_t i = 0; i < n; ++i)
        crc = ps::Crc16Step(crc, p[i]);
    return crc;
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n, std::uint32_t crc = 0xFFFFFFFF)
{
    ps::Crc32Block(p, n, crc);
    return crc;
}

void PutHex(std::string& out, std::uint8_t b)
{
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
}

bool IsFlowControl(int c)
{
    return c == 0x11 || c == 0x13 || c == 0x91 || c == 0x93;
}

unsigned long Position32(const ZHeaderData& d)
{
    return static_cast<unsigned long>(ZPositionOf(d) & 0xFFFFFFFF);
}

}  // namespace

ZHeaderData ZPosition(std::int64_t position)
{
    const auto p = static_cast<std::uint32_t>(position);
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16),
            static_cast<std::uint8_t>(p >> 24)};
}

std::int64_t ZPositionOf(const ZHeaderData& d)
{
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(d[0]) | static_cast<std::uint32_t>(d[1]) << 8 |
                                     static_cast<std::uint32_t>(d[2]) << 16 | static_cast<std::uint32_t>(d[3]) << 24);
}

std::string EncodeZHexHeader(int type, const ZHeaderData& data)
{
    std::uint8_t bytes[5] = {static_cast<std::uint8_t>(type), data[0], data[1], data[2], data[3]};
    const std::uint16_t crc = Crc16(bytes, sizeof bytes);
    std::string out = "**";
    out += static_cast<char>(kZdle);
    out += static_cast<char>(kZHex);
    for (const std::uint8_t b : bytes)
        PutHex(out, b);
    PutHex(out, static_cast<std::uint8_t>(crc >> 8));
    PutHex(out, static_cast<std::uint8_t>(crc));
    out += "\r\n";
    if (type != kZFin && type != kZAck)
        out += static_cast<char>(kXon);
    return out;
}

std::string EncodeZBinaryHeader(int type, const ZHeaderData& data, bool crc32, EscapedOutput& out)
{
    out.SendRaw(kZPad);
    out.SendRaw(kZdle);
    out.SendRaw(crc32 ? kZBin32 : kZBin);
    const std::uint8_t bytes[5] = {static_cast<std::uint8_t>(type), data[0], data[1], data[2], data[3]};
    out.SendRaw(bytes[0]);
    for (int i = 1; i < 5; ++i)
        out.SendEscapedByte(bytes[i]);
    if (crc32) {
        const std::uint32_t crc = ~Crc32(bytes, sizeof bytes);
        for (int i = 0; i < 4; ++i)
            out.SendEscapedByte(static_cast<std::uint8_t>(crc >> (8 * i)));
    } else {
        const std::uint16_t crc = Crc16(bytes, sizeof bytes);
        out.SendEscapedByte(static_cast<std::uint8_t>(crc >> 8));
        out.SendEscapedByte(static_cast<std::uint8_t>(crc));
    }
    return out.Take();
}

std::string EncodeZData(const std::uint8_t* data, std::size_t length, int frame_end, bool crc32, EscapedOutput& out)
{
    out.SendEscaped(data, length);
    out.SendRaw(kZdle);
    out.SendRaw(static_cast<std::uint8_t>(frame_end));
    const std::uint8_t end = static_cast<std::uint8_t>(frame_end);
    if (crc32) {
        const std::uint32_t crc = ~Crc32(&end, 1, Crc32(data, length));
        for (int i = 0; i < 4; ++i)
            out.SendEscapedByte(static_cast<std::uint8_t>(crc >> (8 * i)));
    } else {
        const std::uint16_t crc = Crc16(&end, 1, Crc16(data, length));
        out.SendEscapedByte(static_cast<std::uint8_t>(crc >> 8));
        out.SendEscapedByte(static_cast<std::uint8_t>(crc));
    }
    if (frame_end == kZCrcW)
        out.SendRaw(kXon);
    return out.Take();
}

ZModemLink::ZModemLink(CarrierLine& line) : m_line(line) {}

void ZModemLink::SendHexHeader(int type, const ZHeaderData& data)
{
    const std::string frame = EncodeZHexHeader(type, data);
    m_out.SendRaw(frame);
    (void)m_line.Send(m_out.Take());
    m_send_data_crc32 = false;
    LogSessionF("zshhdr: %d %lx (CRC16)", type, Position32(data));
}

void ZModemLink::SendBinaryHeader(int type, const ZHeaderData& data)
{
    (void)m_line.Send(EncodeZBinaryHeader(type, data, m_send_crc32, m_out));
    m_send_data_crc32 = m_send_crc32;
    LogSessionF("zsbhdr: %d %lx (CRC%s)", type, Position32(data), m_send_crc32 ? "32" : "16");
}

void ZModemLink::SendData(const std::uint8_t* data, std::size_t length, int frame_end, std::int64_t position)
{
    (void)m_line.Send(EncodeZData(data, length, frame_end, m_send_data_crc32, m_out));
    if (m_send_data_crc32) {
        const std::uint8_t end = static_cast<std::uint8_t>(frame_end);
        LogSessionF("zsdata: Len-%d Frame-%X (CRC32-%X) from %X pos", static_cast<int>(length), frame_end,
                    static_cast<unsigned>(~Crc32(&end, 1, Crc32(data, length))), static_cast<unsigned>(position));
    } else {
        const std::uint8_t end = static_cast<std::uint8_t>(frame_end);
        LogSessionF("zsdata: Len-%d Frame-%X (CRC-%X) from %X pos", static_cast<int>(length), frame_end,
                    static_cast<unsigned>(Crc16(&end, 1, Crc16(data, length))), static_cast<unsigned>(position));
    }
}

void ZModemLink::SendRaw(const std::string& bytes)
{
    m_out.SendRaw(bytes);
    (void)m_line.Send(m_out.Take());
}

int ZModemLink::ReadRaw()
{
    if (m_pushed >= 0) {
        const int c = m_pushed;
        m_pushed = -1;
        return c;
    }
    std::uint8_t b = 0;
    if (m_line.ReadByte(b, 0))
        return b;
    const std::int64_t until = m_line.NowMs() + kZModemReadTimeoutMs;
    for (;;) {
        if (m_line.StopRequested())
            return kZOperatorAbort;
        if (m_line.ReadByte(b, CarrierLine::kReadTryMs))
            return b;
        if (!m_line.Carrier())
            return kZCarrierLost;
        if (m_line.StopRequested())
            return kZOperatorAbort;
        if (m_line.NowMs() >= until)
            return kZTimedOut;
    }
}

int ZModemLink::ReadEscaped()
{
    for (;;) {
        int c = ReadRaw();
        if (c < 0)
            return c;
        if (c != kZdle) {
            if (IsFlowControl(c))
                continue;
            return c;
        }
        int cancels = 1;
        for (;;) {
            c = ReadRaw();
            if (c < 0)
                return c;
            if (c == kZdle) {
                if (++cancels >= kCancelsToAbort)
                    return kGotCancel;
                continue;
            }
            if (IsFlowControl(c))
                continue;
            break;
        }
        if (c >= kZCrcE && c <= kZCrcW)
            return kFrameEndFlag | c;
        if (c == kZRub0)
            return 0x7F;
        if (c == kZRub1)
            return 0xFF;
        return c ^ 0x40;
    }
}

int ZModemLink::ReadHexByte()
{
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        const int c = ReadRaw();
        if (c < 0)
            return c;
        int n = -1;
        if (c >= '0' && c <= '9')
            n = c - '0';
        else if (c >= 'a' && c <= 'f')
            n = c - 'a' + 10;
        if (n < 0)
            return kZGarbage;
        value = value << 4 | n;
    }
    return value;
}

int ZModemLink::ReadHexHeader(ZHeaderData& data)
{
    std::uint8_t bytes[7];
    for (std::uint8_t& b : bytes) {
        const int c = ReadHexByte();
        if (c < 0)
            return c;
        b = static_cast<std::uint8_t>(c);
    }
    if (Crc16(bytes, sizeof bytes) != 0) {
        LogSession("zrhhdr: Bad CRC");
        return kZBadCrc;
    }
    m_rx_crc32 = false;
    data = {bytes[1], bytes[2], bytes[3], bytes[4]};
    // The CR LF behind a hex header is not data of a subpacket that may follow.
    int c = ReadRaw();
    if (c >= 0 && (c & 0x7F) == '\r')
        c = ReadRaw();
    if (c >= 0 && (c & 0x7F) != '\n')
        m_pushed = c;
    return bytes[0];
}

int ZModemLink::ReadBinaryHeader(ZHeaderData& data, bool crc32)
{
    std::uint8_t bytes[9];
    const std::size_t n = crc32 ? 9 : 7;
    for (std::size_t i = 0; i < n; ++i) {
        const int c = ReadEscaped();
        if (c == kGotCancel)
            return kZCan;
        if (c < 0)
            return c;
        if (c & kFrameEndFlag)
            return kZGarbage;
        bytes[i] = static_cast<std::uint8_t>(c);
    }
    if (crc32 ? Crc32(bytes, n) != kCrc32Residue : Crc16(bytes, n) != 0) {
        LogSession(crc32 ? "zrbhdr32: Bad CRC" : "zrbhdr: Bad CRC");
        return kZBadCrc;
    }
    m_rx_crc32 = crc32;
    data = {bytes[1], bytes[2], bytes[3], bytes[4]};
    return bytes[0];
}

int ZModemLink::GetHeader(ZHeaderData& data)
{
    int garbage = 0;
    int cancels = 0;
    int result = kZGarbage;
    for (;;) {
        int c = ReadRaw();
        if (c < 0) {
            result = c;
            break;
        }
        if (c == kZdle) {
            if (++cancels >= kCancelsToAbort) {
                result = kZCan;
                break;
            }
            continue;
        }
        cancels = 0;
        if ((c & 0x7F) == kZPad) {
            do
                c = ReadRaw();
            while (c >= 0 && (c & 0x7F) == kZPad);
            if (c == kZdle) {
                c = ReadRaw();
                if (c == kZBin || c == kZBin32) {
                    result = ReadBinaryHeader(data, c == kZBin32);
                    break;
                }
                if (c == kZHex) {
                    result = ReadHexHeader(data);
                    break;
                }
            }
            if (c < 0) {
                result = c;
                break;
            }
        }
        if (++garbage >= kZModemGarbageLimit) {
            LogSession("zgethdr: garbage count exceeded");
            result = kZGarbage;
            break;
        }
    }
    if (result == kZRpos)
        m_last_rpos = ZPositionOf(data);
    LogSessionF("zgethdr: Type-%d", result);
    return result;
}

void ZModemLink::TakePlainRun(std::vector<std::uint8_t>& out, std::size_t max_length)
{
    // The bytes read one by one would each be checked against the limit before they are kept: as many are kept
    // here, so a subpacket ends as it would.
    if (m_pushed >= 0 || out.size() > max_length)
        return;
    const std::uint8_t* p = m_line.BufferedBytes();
    const std::size_t n = std::min(m_line.Buffered(), max_length + 1 - out.size());
    std::size_t plain = 0;
    while (plain < n && p[plain] != kZdle && !IsFlowControl(p[plain]))
        ++plain;
    out.insert(out.end(), p, p + plain);
    m_line.SkipBuffered(plain);
}

int ZModemLink::ReadData(std::vector<std::uint8_t>& out, std::size_t max_length, std::int64_t position)
{
    out.clear();
    const bool crc32 = m_rx_crc32;
    const char* name = crc32 ? "zrdat32" : "zrdat16";
    for (;;) {
        TakePlainRun(out, max_length);
        const int c = ReadEscaped();
        if (c == kGotCancel)
            return kZCan;
        if (c < 0)
            return c;
        if (c & kFrameEndFlag) {
            const int frame_end = c & 0xFF;
            const std::uint8_t end = static_cast<std::uint8_t>(frame_end);
            std::uint8_t crc[4];
            const std::size_t n = crc32 ? 4 : 2;
            for (std::size_t i = 0; i < n; ++i) {
                const int b = ReadEscaped();
                if (b == kGotCancel)
                    return kZCan;
                if (b < 0)
                    return b;
                if (b & kFrameEndFlag)
                    return kZGarbage;
                crc[i] = static_cast<std::uint8_t>(b);
            }
            const bool good = crc32 ? Crc32(crc, 4, Crc32(&end, 1, Crc32(out.data(), out.size()))) == kCrc32Residue
                                    : Crc16(crc, 2, Crc16(&end, 1, Crc16(out.data(), out.size()))) == 0;
            if (!good) {
                LogSessionF("%s: %d %d : Bad CRC", name, static_cast<int>(out.size()), frame_end);
                return kZBadCrc;
            }
            LogSessionF("%s: %d %d (%s) at %d pos", name, static_cast<int>(out.size()), frame_end,
                        crc32 ? "CRC32" : "CRC16", static_cast<int>(position));
            return frame_end;
        }
        if (out.size() > max_length) {
            LogSessionF("%s: data packet too long", name);
            return kZGarbage;
        }
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

}  // namespace mailer
