#pragma once
// Rewriting of outgoing texts through the lists of the run: the character conversion of mail texts, the
// telephone-number translation and the Internet gateway templates. The first form of each uses the list of
// the run (core/config/program_lists.h); the second takes the list to use.

#include <string>
#include <string_view>

namespace core {

class CConfigList;

// The longest text the character conversion gives: a mail text of the message base.
constexpr std::size_t kMaxConvertedText = 131072;

// Replaces each character that begins a line of the conversion list (the first such line wins) by TAB field 1
// of that line. Nothing happens unless the list holds 1 to 500 lines; without memory for the result the text
// stays as it was and "E_MEM_OUT" is shown. False, with the text as it was, when the result would be longer
// than kMaxConvertedText: a text is never cut.
[[nodiscard]] bool ConvertOutgoingChars(std::string& text);
[[nodiscard]] bool ConvertOutgoingChars(std::string& text, const CConfigList& conversions);

// The first non-empty line whose TAB field 0 begins the number (case-sensitive; an empty prefix matches
// every number) replaces that prefix by field 1; 1 when translated, else 0.
int TranslatePhoneNumber(std::string& number);
int TranslatePhoneNumber(std::string& number, const CConfigList& translations);

// The six values a gateway template may refer to, as they were before the rewrite.
struct GatewayValues
{
    std::string_view to;           // ?E
    std::string_view address;      // ?F
    std::string_view subject;      // ?S
    std::string_view own_address;  // ?A
    std::string_view text;         // (no placeholder)
    std::string_view email;        // ?I
};

// Result limit of one gateway field.
constexpr std::size_t kMaxGatewayField = 999;

// Builds one field from one template line: "EMPTY" gives an empty field; else the template with ?E, ?F, ?S,
// ?A and ?I replaced by the values; a '?' followed by any other character ends the template there. The
// result is cut to kMaxGatewayField characters.
void ApplyGatewayLine(std::string& target, std::string_view template_line, const GatewayValues& values);
// Rewrites the five fields through the first five template lines ("/n" in a line stands for CR LF);
// 1 on success, 0 (fields unchanged, "E_INVALEGATEDEF" shown) when the list holds fewer than five lines.
int ApplyGatewayTemplates(std::string& to, std::string& address, std::string& subject, std::string& own_address,
                          std::string& text, std::string_view email);
int ApplyGatewayTemplates(std::string& to, std::string& address, std::string& subject, std::string& own_address,
                          std::string& text, std::string_view email, const CConfigList& templates);

}  // namespace core
