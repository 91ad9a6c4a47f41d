#pragma once
// A deterministic corpus that reads like a day of FidoNet echomail: message headers and kludges, quoted
// lines, body text from a vocabulary with a skewed word frequency, tear and origin lines, SEEN-BY and PATH.

#include <cstdint>
#include <vector>

namespace bench {

std::vector<std::uint8_t> MailCorpus(std::size_t size, std::uint32_t seed);
std::vector<std::uint8_t> RandomCorpus(std::size_t size, std::uint32_t seed);

}  // namespace bench
