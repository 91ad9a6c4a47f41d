#pragma once
// A scripted ZModem peer for the engine tests: it cuts what our side sends into headers and subpackets (written
// from the published frame rules, apart from our readers) and lets a test react to each frame with frames made
// by the encoders.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "platform/serial/line_pair.h"

namespace mailertest {

struct ZSeen
{
    bool header = false;  // else a subpacket
    int type = -1;        // of a header
    mailer::ZHeaderData data{};
    int frame_end = 0;  // of a subpacket
    std::vector<std::uint8_t> bytes;
};

class ZStreamDecoder
{
public:
    // The frames completed by the bytes.
    std::vector<ZSeen> Feed(std::string_view bytes);
    // Raw text heard outside frames (the "rz" CR, the "OO").
    const std::string& Outside() const { return m_outside; }

private:
    enum class Mode { Idle, Pad, Format, HexHeader, BinaryHeader, Data, DataCrc };
    int Unescape(std::uint8_t c);  // -1 while an escape is open

    Mode m_mode = Mode::Idle;
    bool m_crc32 = false;
    bool m_escape = false;
    std::string m_hex;
    std::vector<std::uint8_t> m_collected;
    std::size_t m_crc_left = 0;
    ZSeen m_frame;
    std::string m_outside;
};

class ZScript
{
public:
    using React = std::function<void(platform::serial::ScriptedPeer&, const ZSeen&)>;
    void Attach(platform::serial::LinePair& pair, int side, React react);

    std::vector<ZSeen> Heard() const { return m_heard; }
    std::vector<int> HeaderTypes() const;
    std::vector<int> FrameEnds() const;
    std::string Outside() const { return m_decoder.Outside(); }

    static std::string Hex(int type, std::int64_t position);
    static std::string Hex(int type, const mailer::ZHeaderData& data);
    static std::string Bin32(int type, std::int64_t position);
    static std::string Data32(std::string_view bytes, int frame_end);

private:
    ZStreamDecoder m_decoder;
    std::vector<ZSeen> m_heard;
    React m_react;
};

}  // namespace mailertest
