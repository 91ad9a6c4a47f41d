#include "reader/areaorder/area_order.h"

namespace reader {

std::vector<std::string> ParseAreaOrder(std::string_view text)
{
    std::vector<std::string> tags;
    std::string all(text);
    all += "\r\n";
    std::size_t start = 0;
    for (std::size_t lf = all.find('\n'); lf != std::string::npos; lf = all.find('\n', start)) {
        std::string_view piece(all.data() + start, lf - start);
        start = lf + 1;
        piece = piece.substr(0, piece.find('\r'));
        piece = piece.substr(0, piece.find('\t'));
        if (!piece.empty())
            tags.emplace_back(piece);
    }
    return tags;
}

core::CConfigList& ManualAreaOrderList()
{
    static core::CConfigList list;
    return list;
}

}  // namespace reader
