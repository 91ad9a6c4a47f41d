#include "reader/commands/uu_commands.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/show_message.h"
#include "core/mail/reader_state.h"
#include "core/mail/uu_collection.h"
#include "core/msgbase/area_database.h"
#include "core/msgbase/mail_access.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_system.h"
#include "reader/commands/main_window_port.h"

namespace reader {

namespace pw = platform::win;

namespace {

constexpr int kYes = 6;
constexpr std::size_t kTextLimit = 131072;
constexpr std::size_t kLineLimit = 999;

// "%d/%d" behind the opening character (as the C library reads it: white space before a number is skipped).
std::optional<PartNumber> ScanPair(std::string_view text, const char* format)
{
    const std::string copy(text);
    int part = 0;
    int count = 0;
    const int read = std::sscanf(copy.c_str(), format, &part, &count);
    if (read < 1)
        return std::nullopt;
    PartNumber found{part, std::nullopt};
    if (read == 2)
        found.count = count;
    return found;
}

std::optional<PartNumber> ScanAt(std::string_view text, char opening, const char* format)
{
    const std::size_t at = text.find(opening);
    if (at == std::string_view::npos)
        return std::nullopt;
    return ScanPair(text.substr(at), format);
}

bool ReadText(int area, const core::MailHeader& header, std::string& text)
{
    if (core::DbGetMailText(area, header, text) != core::AREADB_OK) {
        core::ShowMessage("DBGETMAILTEXT", area);
        return false;
    }
    if (text.size() > kTextLimit)
        text.resize(kTextLimit);
    return true;
}

// Feeds a mail's text line by line (a line ends at CR); a line too long for the decoder fails the mail.
int FeedText(core::UuLineDecoder& decoder, std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > kLineLimit)
            return core::kUuFailed;
        if (const int answer = decoder.DecodeLine(line); answer != core::kUuGoOn)
            return answer;
        start = end + 1;
    }
    return core::kUuGoOn;
}

}  // namespace

std::optional<PartNumber> FindPartNumber(std::string_view subject, std::string_view text)
{
    if (auto found = ScanAt(subject, '(', "(%d/%d)"))
        return found;
    if (auto found = ScanAt(subject, '[', "[%d/%d]"))
        return found;
    for (std::size_t at = text.find("section "); at != std::string_view::npos; at = text.find("section ", at + 1))
        if (auto found = ScanPair(text.substr(at, 64), "section %d of %d"))
            return found;
    return std::nullopt;
}

void BeginMultipleSelection(MainWindowPort& window)
{
    if (core::ShowMessage("DY_DYWBAMS") != kYes)
        return;
    (void)pw::DeleteFile(core::kMultipartUueName);
    core::ShowMessage("M_PCNMFUUD");
    core::SetMultipartCollecting(true);
    window.FocusMainWindow();
}

void EndMultipleSelection()
{
    if (!core::MultipartCollecting()) {
        platform::ui::MessageBeep();
        return;
    }
    core::SetMultipartCollecting(false);
    core::DecodeMultipartUue();
}

void DecodeSelectedMails(MainWindowPort& window)
{
    core::SubjectListPort& rows = window.SubjectRowsPort();
    const int area = core::CurrentArea().area_index;
    const std::vector<int> selected = rows.SelectedRows();
    // 1. Each mail read; its part number keys the table.
    std::vector<core::MailHeader> headers;
    std::map<int, std::size_t> parts;  // part number -> index into headers
    std::optional<int> expected;
    bool marked_read = false;
    for (const int row : selected) {
        const int n = rows.HeaderNumberOfRow(row);
        core::MailHeader header;
        if (n < 0 || core::DbGetHdrByIndex(area, n, header) != core::AREADB_OK)
            continue;
        if (!(header.status & core::kMailRead)) {
            header.status |= core::kMailRead;
            if (core::DbSetHdrByIndex(area, n, header, true) == core::AREADB_OK) {
                (void)core::DbAddReadCount(area, 1);
                marked_read = true;
            }
        }
        headers.push_back(header);
        std::optional<PartNumber> part = FindPartNumber(header.subject.Get(), {});
        if (!part) {
            std::string text;
            if (!ReadText(area, header, text))
                return;
            part = FindPartNumber({}, text);
        }
        if (!part)
            continue;
        parts[part->part] = headers.size() - 1;
        if (!expected && part->count)
            expected = part->count;
    }
    // 2. Mails that became read show so.
    if (marked_read)
        window.UpdateDisplay();
    // 3. A part missing, or one too many.
    if (selected.size() >= 2 && expected && *expected != static_cast<int>(parts.size()) &&
        core::ShowMessage("DY_UUEDIFFERNUM") != kYes)
        return;
    // 4. In part order when the parts are 1 to N without a gap, else in the order of the list.
    std::vector<std::size_t> order;
    const bool complete =
        !parts.empty() && parts.begin()->first == 1 && parts.rbegin()->first == static_cast<int>(parts.size());
    if (complete) {
        for (const auto& [part, index] : parts)
            order.push_back(index);
    } else {
        for (std::size_t i = 0; i < headers.size(); ++i)
            order.push_back(i);
    }
    // 5., 6. One fresh decoder for the run.
    const std::unique_ptr<core::UuLineDecoder> decoder = core::MakeUuDecoder();
    if (!decoder)
        return;
    int answer = core::kUuGoOn;
    for (const std::size_t index : order) {
        std::string text;
        if (!ReadText(area, headers[index], text))
            break;
        answer = FeedText(*decoder, text);
        if (answer != core::kUuGoOn)
            break;
    }
    core::ShowUuDecodeEnd(answer);
    decoder->Reset();
}

}  // namespace reader
