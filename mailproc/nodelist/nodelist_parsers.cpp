#include "mailproc/nodelist/nodelist_parsers.h"

#include "core/address/address_text.h"
#include "mailproc/nodelist/nodelist_text.h"

namespace mailproc {

namespace {

constexpr int kTypeLines = 600;
constexpr std::size_t kTypePiece = 249;
constexpr int kPointLinesOfType2 = 10;
constexpr int kBossLinesOfType3 = 3;

bool BeginsWithComma(std::string_view line)
{
    return !line.empty() && line.front() == ',';
}

// "%hu" and "%hu/%hu" style readings: the numbers read before the first mismatch are stored, the others stay.
void ScanShorts(std::string_view text, std::string_view separators, std::uint16_t* const* outs, int count)
{
    int values[3] = {};
    int* const targets[3] = {&values[0], &values[1], &values[2]};
    const int read = core::ScanFields(text, separators, targets, count);
    for (int i = 0; i < read; ++i)
        *outs[i] = static_cast<std::uint16_t>(values[i]);
}

void SetName(ListCursor& cursor, const std::string& word)
{
    cursor.name = word;
}

}  // namespace

int ParseNodelistLine(std::string_view line, ListCursor& cursor)
{
    const NodelistWords w = SplitNodelistLine(line);
    NodeAddress& a = cursor.address;
    a.point = 0;
    cursor.new_zone = false;
    if (BeginsWithComma(line)) {
        a.node = ListNumber(w[0]);
        SetName(cursor, w[3]);
        return 1;
    }
    const std::string& keyword = w[0];
    if (keyword == "ZONE") {
        a.zone = a.net = ListNumber(w[1]);
        a.node = 0;
        cursor.new_zone = true;
    } else if (keyword == "REGION" || keyword == "HOST") {
        a.net = ListNumber(w[1]);
        a.node = 0;
    } else if (keyword == "POINT") {
        a.point = ListNumber(w[1]);
    } else {
        // "Hub", "Down" and the private, held and other node keywords.
        a.node = ListNumber(w[1]);
    }
    SetName(cursor, w[4]);
    return 1;
}

int ParsePointlistHostLine(std::string_view line, ListCursor& cursor)
{
    const NodelistWords w = SplitNodelistLine(line);
    NodeAddress& a = cursor.address;
    cursor.new_zone = false;
    if (BeginsWithComma(line)) {
        a.point = ListNumber(w[0]);
        SetName(cursor, w[3]);
        return 1;
    }
    if (w[0] == "REGION")
        return 0;
    if (w[0] == "HOST") {
        std::uint16_t* const outs[] = {&a.net, &a.node};
        ScanShorts(w[2], "/", outs, 2);
        return 0;
    }
    a.point = ListNumber(w[1]);
    SetName(cursor, w[4]);
    return 1;
}

int ParsePointlistPointLine(std::string_view line, ListCursor& cursor)
{
    const NodelistWords w = SplitNodelistLine(line);
    NodeAddress& a = cursor.address;
    cursor.new_zone = false;
    if (w[0] == "REGION")
        return 0;
    if (w[0] == "HOST") {
        std::uint16_t* const outs[] = {&a.net};
        ScanShorts(w[1], "", outs, 1);
        return 0;
    }
    if (w[0] == "HUB") {
        std::uint16_t* const outs[] = {&a.node};
        ScanShorts(w[1], "", outs, 1);
        return 0;
    }
    if (w[0] == "POINT") {
        a.point = ListNumber(w[1]);
        SetName(cursor, w[4]);
        return 1;
    }
    // A node line: the entry of the node itself, not of the point before it.
    const bool plain = BeginsWithComma(line);
    a.node = ListNumber(plain ? w[0] : w[1]);
    a.point = 0;
    SetName(cursor, plain ? w[3] : w[4]);
    return 1;
}

int ParseBossPointlistLine(std::string_view line, ListCursor& cursor)
{
    const NodelistWords w = SplitNodelistLine(line);
    NodeAddress& a = cursor.address;
    cursor.new_zone = false;
    if (BeginsWithComma(line)) {
        std::uint16_t* const outs[] = {&a.point};
        ScanShorts(w[0], "", outs, 1);
        SetName(cursor, w[3]);
        return 1;
    }
    if (w[0] == "BOSS") {
        std::uint16_t* const outs[] = {&a.zone, &a.net, &a.node};
        ScanShorts(w[1], ":/", outs, 3);
        return 0;
    }
    std::uint16_t* const outs[] = {&a.point};
    ScanShorts(w[1], "", outs, 1);
    SetName(cursor, w[4]);
    return 1;
}

int ParseListLine(std::int32_t type, std::string_view line, ListCursor& cursor)
{
    switch (type) {
    case kHostPointlist: return ParsePointlistHostLine(line, cursor);
    case kPointPointlist: return ParsePointlistPointLine(line, cursor);
    case kBossPointlist: return ParseBossPointlistLine(line, cursor);
    default: return ParseNodelistLine(line, cursor);
    }
}

int DetectPointlistType(const std::string& path)
{
    NodelistTextReader reader;
    if (reader.Open(path) != platform::win::FileError::None)
        return -1;
    int points = 0, bosses = 0;
    std::string line;
    for (int n = 0; n < kTypeLines && reader.ReadLine(line, kTypePiece); ++n) {
        const std::string first = SplitNodelistLine(line)[0];
        if (first == "POINT")
            ++points;
        else if (first == "BOSS")
            ++bosses;
    }
    if (bosses > kBossLinesOfType3)
        return kBossPointlist;
    if (points > kPointLinesOfType2)
        return kPointPointlist;
    return kHostPointlist;
}

}  // namespace mailproc
