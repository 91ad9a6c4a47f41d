#pragma once
// The lines the Hydra engine writes to the session log for every packet: one heading line and one line of the
// packet's fields, sent " -> Send PKT (format='%c'  type='%c'  crc=%d  len=%d)" and received
// " <- PKT (format='%c'  type='%c'  len=%d)". Texts of the other side reach the log escaped.

#include <cstdint>
#include <string>
#include <string_view>

namespace mailer {

void TraceHydraSent(char format, std::uint8_t type, bool crc32, std::size_t length, std::string_view detail);
void TraceHydraReceived(char format, std::uint8_t type, std::size_t length, std::string_view detail);

// Peer text as the log holds it.
std::string HydraLogText(std::string_view text);

}  // namespace mailer
