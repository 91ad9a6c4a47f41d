#pragma once
// Where ARC's decoders put their bytes: straight into the entry's output, or first through the run-length
// stage of the methods that pack runs (3, 4, 6, 7, 8): byte 0x90 then a count n repeats the byte before it n - 1
// more times; 0x90 then 0 is one 0x90.

#include <cstdint>

#include "archive/engines/entry_io.h"

namespace archive {

class ArcOutput
{
public:
    ArcOutput(ByteSink& sink, bool runs) : m_sink(sink), m_runs(runs) {}

    void Put(std::uint8_t byte)
    {
        if (!m_runs) {
            m_sink.Put(byte);
        } else if (m_marker) {
            m_marker = false;
            if (byte == 0) {
                m_sink.Put(kMarker);
            } else {
                for (unsigned n = byte; n > 1; --n)
                    m_sink.Put(m_last);
            }
        } else if (byte == kMarker) {
            m_marker = true;
        } else {
            m_sink.Put(byte);
            m_last = byte;
        }
    }
    std::uint64_t Count() const { return m_sink.Count(); }

private:
    static constexpr std::uint8_t kMarker = 0x90;

    ByteSink& m_sink;
    bool m_runs;
    bool m_marker = false;
    std::uint8_t m_last = 0;
};

}  // namespace archive
