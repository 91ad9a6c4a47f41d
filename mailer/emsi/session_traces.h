#pragma once
// The traces of a mailer session, all in `BasePath` and kept to their owner (they hold the session password):
// "mescomr.log" and "mescomw.log" get every byte received and sent, raw, while the diagnostic level is 3 or
// more; "lastemsi.out" gets the EMSI packets of the handshake (passwords masked) and, while it is open, every
// mailer log line. The byte traces stay open and buffered for the session, so tracing does not slow the line.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mailer {

inline constexpr int kByteTraceLevel = 3;

// `TraceReceivedByte`, `TraceReceivedBlock`, `TraceSentByte` (and a block of sent bytes).
void TraceReceivedByte(std::uint8_t byte);
void TraceReceivedBlock(const void* data, std::size_t length);
void TraceSentByte(std::uint8_t byte);
void TraceSentBlock(const void* data, std::size_t length);
// Writes out what is buffered; closing ends the session's traces (they are appended to at the next one).
void FlushByteTraces();
void CloseByteTraces();
// Closes and deletes both byte traces (the start of an outgoing call).
void DeleteByteTraces();

// "lastemsi.out": opened anew when the diagnostic level is above 0; true when it is open afterwards.
bool OpenEmsiTrace();
void CloseEmsiTrace();
// Raw text into it while it is open.
void WriteEmsiTrace(std::string_view text);

}  // namespace mailer
