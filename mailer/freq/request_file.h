#pragma once
// The request file a caller sends ("*.REQ"): text lines, each a file name, a mask or a magic name, optionally
// followed by a blank and "!" with the password; other words are ignored. Lines are read as a buffer of 200
// bytes reads them (a longer line comes in pieces of 199 characters), trailing blanks, TABs, CRs and LFs are
// cut and empty lines skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mailer {

inline constexpr std::size_t kRequestLineMax = 199;
// A request file is read up to this size; what lies beyond is not answered.
inline constexpr std::size_t kRequestFileMax = 1 << 20;

struct RequestLine
{
    std::string name;
    std::string password;  // without the '!'; empty when none was given
};

std::vector<RequestLine> ParseRequestFile(std::string_view bytes);

// A name that may be looked up at all: a plain name or mask without '/', '\', ':', ".." or control characters.
bool IsServableRequestName(std::string_view name);

// The text with every control character replaced by '?', for texts from the caller that go into the reply.
std::string PrintableRequestText(std::string_view text);

}  // namespace mailer
