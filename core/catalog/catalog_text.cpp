#include "core/catalog/catalog_text.h"

#include <vector>

#include "core/lang/ui_language.h"

namespace core {

namespace {

// The file as a line reader with a fixed buffer hands it out: pieces up to a line end, at most 298 characters,
// without their line ends (a CR before the LF is dropped too).
std::vector<std::string_view> Pieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool has_end = end != std::string_view::npos;
        if (!has_end)
            end = text.size();
        if (end - pos > kCatalogPieceLength) {
            pieces.push_back(text.substr(pos, kCatalogPieceLength));
            pos += kCatalogPieceLength;
            continue;
        }
        std::string_view piece = text.substr(pos, end - pos);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        pieces.push_back(piece);
        pos = has_end ? end + 1 : end;
    }
    return pieces;
}

std::string_view FirstWord(std::string_view line)
{
    std::size_t b = 0;
    while (b < line.size() && (line[b] == ' ' || line[b] == '\t'))
        ++b;
    std::size_t e = b;
    while (e < line.size() && line[e] != ' ' && line[e] != '\t')
        ++e;
    return line.substr(b, e - b);
}

std::string_view SecondWord(std::string_view line)
{
    const std::string_view first = FirstWord(line);
    const std::size_t after = static_cast<std::size_t>(first.data() - line.data()) + first.size();
    return FirstWord(line.substr(after));
}

}  // namespace

const char* CatalogSectionName(int ui_language)
{
    switch (ui_language) {
    case kLangGerman: return "GERMANY";
    case kLangRussian: return "RUSSIAN";
    default: return "USA";
    }
}

CatalogEntry FindCatalogEntry(std::string_view catalog, std::string_view section, std::string_view key)
{
    CatalogEntry entry;
    entry.key = std::string(key);
    if (key.empty())
        return entry;
    const std::vector<std::string_view> pieces = Pieces(catalog);
    bool in_section = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view line = pieces[i];
        if (!line.empty() && line[0] == ';')
            continue;
        if (line.substr(0, 7) == "SECTION") {
            in_section = SecondWord(line) == section;
            continue;
        }
        if (!in_section)
            continue;
        const std::size_t at = line.find(key);
        if (at == std::string_view::npos || at > 4)
            continue;
        entry.key = std::string(FirstWord(line));
        const std::size_t open = line.find('"');
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos) {
            entry.status = CatalogStatus::BadLine;
            return entry;
        }
        std::string text(line.substr(open + 1, close - open - 1));
        // Continuations: '+' right behind a closing quote takes the next quoted piece, wherever it starts.
        std::size_t piece = i;
        std::size_t after = close + 1;
        while (after < pieces[piece].size() && pieces[piece][after] == '+') {
            std::size_t from = after + 1;
            std::size_t next_open = std::string_view::npos;
            while (piece < pieces.size()) {
                next_open = pieces[piece].find('"', from);
                if (next_open != std::string_view::npos)
                    break;
                ++piece;
                from = 0;
            }
            if (piece >= pieces.size())
                break;
            const std::string_view p = pieces[piece];
            const std::size_t next_close = p.find('"', next_open + 1);
            const std::size_t stop = next_close == std::string_view::npos ? p.size() : next_close;
            text.append(p.substr(next_open + 1, stop - next_open - 1));
            if (next_close == std::string_view::npos)
                break;
            after = next_close + 1;
        }
        for (char& c : text) {
            if (c == '\\')
                c = '\n';
        }
        if (text.size() > kMaxCatalogText)
            text.resize(kMaxCatalogText);
        entry.text = std::move(text);
        entry.status = CatalogStatus::Found;
        return entry;
    }
    return entry;
}

}  // namespace core
