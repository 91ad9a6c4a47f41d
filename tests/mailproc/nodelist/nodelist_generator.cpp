#include "tests/mailproc/nodelist/nodelist_generator.h"

#include <random>

namespace nltest {

std::vector<std::string> GeneratedBody(std::size_t nodes, std::vector<Address>& addresses, unsigned seed)
{
    std::mt19937 random(seed);
    // No flag that ifmail folds into another (XX into XA, V32 into V32B).
    const char* const kFlags[] = {"CM", "XA", "MO", "V34", "IBN", "ENC", "U"};
    const char* const kKeywords[] = {"", "", "", "", "", "", "Pvt", "Hold", "Down"};
    const char* const kSpeeds[] = {"300", "2400", "9600", "33600"};
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto line = [&](const std::string& keyword, int number, bool pvt) {
        std::string flags;
        for (const char* flag : kFlags)
            if (pick(3) == 0)
                flags += std::string(",") + flag;
        const std::string tag = std::to_string(number) + "_" + std::to_string(pick(100000));
        return keyword + "," + std::to_string(number) + ",System_" + tag + ",Town_" + std::to_string(pick(500)) +
               ",Sysop_" + tag + "_Name," +
               (pvt ? std::string("-Unpublished-") : "7-" + std::to_string(100 + pick(900)) + "-" + tag) + "," +
               kSpeeds[pick(4)] + flags;
    };
    std::vector<std::string> body;
    std::size_t count = 0;
    int net = 100;
    for (int zone = 1; zone <= 2 && count < nodes; ++zone) {
        body.push_back(line("Zone", zone, false));
        addresses.push_back({zone, zone, 0});
        ++count;
        for (int region = 10 * zone; region < 10 * zone + 9 && count < nodes; ++region) {
            body.push_back(line("Region", region, false));
            addresses.push_back({zone, region, 0});
            ++count;
            for (int host = 0; host < 12 && count < nodes; ++host, ++net) {
                body.push_back(line("Host", net, false));
                addresses.push_back({zone, net, 0});
                ++count;
                const int members = 150 + pick(100);
                for (int node = 1; node <= members && count < nodes; ++node) {
                    const std::string keyword = node % 50 == 1 ? "Hub" : kKeywords[pick(9)];
                    body.push_back(line(keyword, node, keyword == "Pvt"));
                    addresses.push_back({zone, net, node, !keyword.empty()});
                    ++count;
                }
            }
        }
    }
    return body;
}

}  // namespace nltest
