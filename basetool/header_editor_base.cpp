#include "basetool/header_editor_base.h"

#include <algorithm>
#include <charconv>

#include "basetool/base_guard.h"
#include "basetool/fixed_text.h"
#include "basetool/tool_boxes.h"
#include "basetool/tool_code_pages.h"
#include "basetool/tool_routines.h"
#include "basetool/tool_text.h"
#include "core/util/byte_fields.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace le = core::le;
using H = core::MailHeader;

constexpr std::size_t kCopy = core::MailTextPrefix::kHeaderOffset;
constexpr std::int64_t kPrefix = static_cast<std::int64_t>(kMesPrefixSize);
constexpr std::int64_t kHdr = static_cast<std::int64_t>(kHdrSize);

std::string Field(const HdrRecord& h, std::size_t at, std::size_t n)
{
    return FixedToStr(h, at, n);
}

// The text length a record at the offset may have in a file of the size.
std::int64_t RoomBehind(std::int64_t text_size, std::int64_t offset)
{
    return std::max<std::int64_t>(0, text_size - (offset + kPrefix));
}

void CorrectHeader(std::int64_t text_size, HdrRecord& header, std::string& warnings);
void CorrectPrefix(std::int64_t text_size, const HdrRecord& header, MesPrefix& prefix, std::string& warnings);

}  // namespace

bool ReadAtExactly(pw::File& file, std::int64_t at, void* buffer, std::size_t size)
{
    std::size_t got = 0;
    return at >= 0 && file.ReadAt(static_cast<std::uint64_t>(at), buffer, size, got) == pw::FileError::None &&
           got == size;
}

bool AreaFiles::Open(const AreaFilePaths& paths)
{
    if (!pw::IsFile(paths.hdr) || !pw::IsFile(paths.mes)) {
        (void)ShowToolBox("HdrFilesMissing");
        return false;
    }
    pw::OpenMode mode;
    mode.access = pw::FileAccess::ReadWrite;
    if (hdr.Open(paths.hdr, mode) != pw::FileError::None || mes.Open(paths.mes, mode) != pw::FileError::None) {
        Close();
        (void)ShowToolBox("RepairCannotOpen");
        return false;
    }
    return true;
}

void AreaFiles::Close()
{
    hdr.Close();
    mes.Close();
}

HeaderList ListHeaders(const std::string& hdr_path)
{
    HeaderList list;
    pw::File hdr;
    pw::OpenMode mode;
    if (hdr.Open(hdr_path, mode) != pw::FileError::None)
        return list;
    const std::int64_t size = hdr.Size();
    if (size == 0) {
        list.result = HeaderList::Result::Empty;
        return list;
    }
    if (size < kHdr) {
        list.result = HeaderList::Result::TooShort;
        return list;
    }
    list.result = HeaderList::Result::Listed;
    list.count = size / kHdr;
    list.damaged = size % kHdr != 0;
    list.rows.reserve(static_cast<std::size_t>(list.count));
    HdrRecord h{};
    for (std::int64_t i = 0; i < list.count && ReadAtExactly(hdr, i * kHdr, h.data(), h.size()); ++i)
        list.rows.push_back({static_cast<std::int32_t>(i), StatusLetter(le::GetU32(h, H::kStatus)),
                             Field(h, H::kFrom, kNameChars), Field(h, H::kTo, kNameChars),
                             Field(h, H::kSubject, kSubjectChars)});
    return list;
}

namespace {

void CorrectHeader(std::int64_t text_size, HdrRecord& header, std::string& warnings)
{
    // A record needs room for its whole prefix, and its text ends inside the file.
    const std::int64_t last_offset = std::max<std::int64_t>(0, text_size - kPrefix);
    std::int64_t offset = le::GetI32(header, H::kTextOffset);
    if (offset < 0 || offset > last_offset) {
        warnings += ToolText("Ошибочное значение поля \"Смещение\" в файле заголовков\r");
        offset = 0;
        le::PutI32(header, H::kTextOffset, 0);
    }
    const std::int64_t length = le::GetI32(header, H::kTextLength);
    if (length <= 0 || length > RoomBehind(text_size, offset)) {
        warnings += ToolText("Ошибочное значение поля \"Длина текста\" в файле заголовков\r");
        le::PutI32(header, H::kTextLength, static_cast<std::int32_t>(RoomBehind(text_size, offset)));
    }
}

void CorrectPrefix(std::int64_t text_size, const HdrRecord& header, MesPrefix& prefix, std::string& warnings)
{
    const std::string again = ToolText("Значения будут скорректированы");
    const std::int64_t last_offset = std::max<std::int64_t>(0, text_size - kPrefix);
    std::int64_t offset = le::GetI32(prefix, kCopy + H::kTextOffset);
    if (offset < 0 || offset > last_offset) {
        warnings += ToolText("Ошибочное значение поля \"Смещение\" в файле базы писем.") + "\r" + again + "\r\r";
        offset = le::GetI32(header, H::kTextOffset);
        le::PutI32(prefix, kCopy + H::kTextOffset, static_cast<std::int32_t>(offset));
    }
    const std::int64_t length = le::GetI32(prefix, kCopy + H::kTextLength);
    if (length <= 0 || length > RoomBehind(text_size, offset)) {
        warnings += ToolText("Ошибочное значение поля \"Длина текста\" в файле базы писем.") + "\r" + again + "\r\r";
        le::PutI32(prefix, kCopy + H::kTextLength, static_cast<std::int32_t>(RoomBehind(text_size, offset)));
    }
}

}  // namespace

void CorrectMail(std::int64_t text_size, HdrRecord& header, MesPrefix& prefix, std::string& warnings)
{
    CorrectHeader(text_size, header, warnings);
    CorrectPrefix(text_size, header, prefix, warnings);
}

ShownMail LoadMail(const AreaFilePaths& paths, int row)
{
    ShownMail shown;
    AreaFiles files;
    if (!files.Open(paths)) {
        shown.result = ShownMail::Result::NotOpened;
        return shown;
    }
    if (row < 0 || row >= files.hdr.Size() / kHdr) {
        shown.result = ShownMail::Result::NoHeader;
        return shown;
    }
    if (!ReadAtExactly(files.hdr, row * kHdr, shown.header.data(), shown.header.size()))
        return shown;
    const std::int64_t text_size = files.mes.Size();
    CorrectHeader(text_size, shown.header, shown.warnings);
    // A file too short for the prefix reads as much of it as it holds.
    std::size_t got = 0;
    if (files.mes.ReadAt(static_cast<std::uint64_t>(le::GetI32(shown.header, H::kTextOffset)), shown.prefix.data(),
                         shown.prefix.size(), got) != pw::FileError::None)
        return shown;
    CorrectPrefix(text_size, shown.header, shown.prefix, shown.warnings);
    shown.result = ShownMail::Result::Shown;
    return shown;
}

std::optional<std::string> ReadMailText(const AreaFilePaths& paths, std::int32_t offset, std::int32_t length)
{
    AreaFiles files;
    if (!files.Open(paths))
        return std::nullopt;
    const std::int64_t size = files.mes.Size();
    const std::int64_t at = static_cast<std::int64_t>(offset) + kPrefix;
    const std::int64_t want = std::clamp<std::int64_t>(length, 0, std::max<std::int64_t>(0, size - at));
    std::string text(static_cast<std::size_t>(want), '\0');
    std::size_t got = 0;
    if (want > 0 &&
        files.mes.ReadAt(static_cast<std::uint64_t>(at), text.data(), text.size(), got) != pw::FileError::None)
        return std::nullopt;
    text.resize(want > 0 ? got : 0);
    return text;
}

namespace {

// A NUL shows as a blank and other control characters, which no font draws, as '.'.
void DumpPart(std::string& out, std::uint32_t from, const std::uint8_t* bytes, std::size_t size)
{
    const std::size_t lines = size / 16 + 1;
    for (std::size_t line = 0; line < lines; ++line) {
        out += IntToHexStr(from + static_cast<std::uint32_t>(line * 16), 10) + "  ";
        std::string chars;
        for (std::size_t i = 0; i < 16; ++i) {
            const std::size_t at = line * 16 + i;
            if (at < size) {
                out += " " + IntToHexStr(bytes[at], 2);
                chars += bytes[at] == 0 ? ' ' : bytes[at] < 32 ? '.' : static_cast<char>(bytes[at]);
            } else {
                out += "   ";
            }
        }
        out += chars + "\n";
    }
}

}  // namespace

std::string HexDump(std::uint32_t offset, const MesPrefix& prefix, const std::string& text)
{
    std::string out = " --------Header of message-------- \n";
    DumpPart(out, offset, prefix.data(), prefix.size());
    out += " ---------Body of message--------- \n";
    DumpPart(out, offset + static_cast<std::uint32_t>(kPrefix), reinterpret_cast<const std::uint8_t*>(text.data()),
             text.size());
    return out;
}

SaveResult SaveHeader(BaseGuard& guard, const AreaFilePaths& paths, int row, const HdrRecord& header, MesPrefix prefix,
                      const std::string& area_tag)
{
    if (!guard.MayChange(paths.hdr) || !guard.MayChange(paths.mes))
        return SaveResult::Refused;
    AreaFiles files;
    if (!files.Open(paths))
        return SaveResult::NotOpened;
    HdrToMesHeader(header, prefix);
    StrToFixed(prefix, core::MailTextPrefix::kTagOffset, kTagChars, area_tag.substr(0, kTagChars));
    const std::int32_t offset = le::GetI32(header, H::kTextOffset);
    if (row < 0 || offset < 0 ||
        files.hdr.WriteAt(static_cast<std::uint64_t>(row) * kHdrSize, header.data(), header.size()) !=
            pw::FileError::None ||
        files.mes.WriteAt(static_cast<std::uint64_t>(offset), prefix.data(), prefix.size()) != pw::FileError::None)
        return SaveResult::Failed;
    return SaveResult::Saved;
}

OffsetTarget FindRowAtOffset(const AreaFilePaths& paths, std::int64_t position)
{
    OffsetTarget target;
    AreaFiles files;
    if (!files.Open(paths))
        return target;
    target.opened = true;
    target.text_size = files.mes.Size();
    if (position >= target.text_size) {
        target.beyond = true;
        return target;
    }
    // The headers need not name their records in file order (a sorted area, a replaced text): the mail is the one
    // whose record starts last at or before the position.
    const std::int64_t count = files.hdr.Size() / kHdr;
    std::int64_t best_offset = -1;
    HdrRecord h{};
    for (std::int64_t i = 0; i < count && ReadAtExactly(files.hdr, i * kHdr, h.data(), h.size()); ++i) {
        const std::int64_t offset = le::GetI32(h, H::kTextOffset);
        if (offset <= position && offset > best_offset) {
            best_offset = offset;
            target.row = static_cast<int>(i);
        }
    }
    return target;
}

std::optional<std::int64_t> ParseOffsetInput(const std::string& text)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    std::int64_t value = 0;
    const auto r = std::from_chars(first, last, value, hex ? 16 : 10);
    if (r.ec != std::errc() || r.ptr != last || value <= 0)
        return std::nullopt;
    return value;
}

std::optional<FindHit> FindInArea(const AreaFilePaths& paths, int from_row, const std::string& ansi_text,
                                  bool match_case)
{
    pw::File hdr, mes;
    pw::OpenMode mode;
    if (!pw::IsFile(paths.hdr) || !pw::IsFile(paths.mes)) {
        (void)ShowToolBox("HdrFilesMissing");
        return std::nullopt;
    }
    if (hdr.Open(paths.hdr, mode) != pw::FileError::None || mes.Open(paths.mes, mode) != pw::FileError::None) {
        (void)ShowToolBox("RepairCannotOpen");
        return std::nullopt;
    }
    const pw::CodePagePair pages = pw::CurrentCodePages();
    const std::string oem = AnsiToOem(ansi_text.substr(0, 255));
    if (oem.empty())
        return std::nullopt;
    const std::string oem_key = match_case ? oem : pw::UpperCase(oem, pages.oem);
    const std::string ansi_key = match_case ? oem : pw::UpperCase(OemToAnsi(oem), pages.ansi);
    const std::int64_t count = hdr.Size() / kHdr;
    const std::int64_t text_size = mes.Size();
    HdrRecord h{};
    MesPrefix p{};
    for (std::int64_t i = std::max(from_row, 0); i < count; ++i) {
        if (!ReadAtExactly(hdr, i * kHdr, h.data(), h.size()))
            break;
        const std::int64_t offset = le::GetI32(h, H::kTextOffset);
        if (!ReadAtExactly(mes, offset, p.data(), p.size()))
            continue;
        FindHit hit;
        auto look = [&](std::size_t at, std::size_t n, const char* where) {
            std::string field = FixedToStr(p, kCopy + at, n);
            if (!match_case)
                field = pw::UpperCase(field, pages.oem);
            if (field.find(oem_key) != std::string::npos)
                hit.where = ToolText(where);
        };
        look(H::kSubject, kSubjectChars, "Найдено в \"Тема\"");
        look(H::kFrom, kNameChars, "Найдено в \"От кого\"");
        look(H::kTo, kNameChars, "Найдено в \"Кому\"");
        // The prefix's length, bounded by the file.
        const std::int64_t length =
            std::clamp<std::int64_t>(le::GetI32(p, kCopy + H::kTextLength), 0, RoomBehind(text_size, offset));
        std::string text(static_cast<std::size_t>(length), '\0');
        std::size_t got = 0;
        if (length > 0 && mes.ReadAt(static_cast<std::uint64_t>(offset + kPrefix), text.data(), text.size(), got) ==
                              pw::FileError::None)
            text.resize(got);
        if (!match_case)
            text = pw::UpperCase(OemToAnsi(text), pages.ansi);
        hit.in_text = text.find(match_case ? oem : ansi_key) != std::string::npos;
        if (hit.in_text || !hit.where.empty()) {
            hit.row = static_cast<int>(i);
            return hit;
        }
    }
    return std::nullopt;
}

}  // namespace basetool
