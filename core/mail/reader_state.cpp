#include "core/mail/reader_state.h"

#include <atomic>

namespace core {

CurrentAreaState& CurrentArea()
{
    static CurrentAreaState state;
    return state;
}

void SubjectRowStates::SetLetter(int row, char letter)
{
    if (Valid(row)) {
        auto& b = m_rows[static_cast<std::size_t>(row)];
        b = static_cast<std::uint8_t>((b & kMarkBit) | (static_cast<std::uint8_t>(letter) & 0x7F));
    }
}

int SubjectRowStates::SetMark(int row, bool on)
{
    if (Valid(row)) {
        auto& b = m_rows[static_cast<std::size_t>(row)];
        b = on ? (b | kMarkBit) : (b & static_cast<std::uint8_t>(~kMarkBit));
    }
    return row;
}

SubjectRowStates& SubjectRows()
{
    static SubjectRowStates rows;
    return rows;
}

MultimediaSwitches& Multimedia()
{
    static MultimediaSwitches switches;
    return switches;
}

namespace {
std::atomic<SubjectListPort*> g_port{nullptr};
}

void SetSubjectListPort(SubjectListPort* port)
{
    g_port = port;
}

SubjectListPort* GetSubjectListPort()
{
    return g_port;
}

}  // namespace core
