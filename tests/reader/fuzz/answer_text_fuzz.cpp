// Fuzz entry of the editor's transforms of a received text: the stored text taken into the editor, the kludge
// rule, the quoted and the forwarded answer, the e-mail scan, the serial of a MSGID or REPLY line, the quote
// prefix that Enter repeats and the word marks. With libFuzzer (VESK_LIBFUZZER) this is the fuzz target;
// otherwise main() runs it over seed texts and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "reader/editor/editor_rules.h"
#include "reader/editor/mail_composer.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view oem(reinterpret_cast<const char*>(data), size);
    const std::string text = reader::StoredTextForEditor(oem);
    // Hidden kludges leave no 0x01; shown ones become '@' one for one.
    Check(reader::ApplyKludgeRule(text, true).find('\x01') == std::string::npos);
    const std::string shown = reader::ApplyKludgeRule(text, false);
    Check(shown.size() == text.size() && shown.find('\x01') == std::string::npos);
    for (const bool forward : {false, true}) {
        reader::AnswerSource source;
        source.text = text;
        source.sender_oem = std::string(oem.substr(0, 40));
        source.forward = forward;
        source.forward_header = "[forward]\r\n";
        source.hide_tags = (size % 2) == 0;
        const std::string answer = reader::AnswerText(source);
        Check(answer.size() >= 2 && answer.ends_with("\r\n"));
        Check(answer.find("\n--- ") == std::string::npos && answer.find("\nSEEN-BY: ") == std::string::npos);
        Check(answer.find("\n * Origin") == std::string::npos);
    }
    for (const std::string& email : reader::FindEmailAddresses(text)) {
        Check(email.size() <= 99 && text.find(email) != std::string::npos);
        const std::size_t at = email.find('@');
        Check(at != std::string::npos && at > 0 && email.find('@', at + 1) == std::string::npos);
        Check(email.find('.', at) != std::string::npos);
    }
    (void)reader::KludgeSerial(text);
    const std::size_t caret = size == 0 ? 0 : data[0] % (size + 1);
    const std::string_view line = std::string_view(text).substr(0, text.find('\r'));
    const int k = reader::QuotePrefixToRepeat(line, caret);
    Check(k < 10 && (k < 0 || line.substr(0, static_cast<std::size_t>(k)).find('>') != std::string_view::npos));
    std::string marked = text;
    const std::size_t after = reader::MarkWord(marked, caret, caret + size % 7, '*');
    Check(marked.size() == text.size() + 2 && after <= marked.size() && marked[after - 1] == '*');
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    const std::vector<std::string> seeds = {
        "\x01MSGID: 2:5020/3 00001234\rHello, write to ivan.petrov@mail.example.ru\r--- old\r * Origin: far "
        "(2:5020/3)\r"
        "SEEN-BY: 5020/1\r\x01PATH: 5020/1\r",
        " IP> quoted line, with a prefix\r IP>> deeper\rABCDEFGHI> long prefix\r",
        "\x01REPLY: 2:5020/3 1a2b\n\r\n a@b@c.d x@y.z _u-1@h.io VkMW1 12 VkMB2 0\r---\r",
        "\x01",
        "",
    };
    std::mt19937 rng(20261230);
    for (const auto& seed : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    const char kAlphabet[] = "\x01\r\n> @.-_ ---SEEN-BY: * Origin MSGID: REPLY: VkMWB12 abcXYZ09";
    for (int i = 0; i < rounds; ++i) {
        std::string b = seeds[rng() % 3];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits && !b.empty(); ++e) {
            switch (rng() % 5) {
            case 0: b[rng() % b.size()] = static_cast<char>(rng()); break;
            case 1: b.resize(rng() % b.size()); break;
            case 2: b.insert(rng() % b.size(), 1, kAlphabet[rng() % (sizeof kAlphabet - 1)]); break;
            case 3: b += b.substr(rng() % b.size()); break;
            default: b[rng() % b.size()] = 0; break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }
    return 0;
}
#endif
