#include "reader/reading/display_filter.h"

#include <cstdio>
#include <vector>

#include "core/msgbase/mail_header.h"
#include "core/text/pattern_search.h"
#include "platform/win/file_system.h"

namespace reader {

namespace {

namespace le = core::le;

enum Offset : std::size_t {
    kInverse = 0,
    kNoFilter = 4,
    kSenderContains = 8,
    kSubjectContains = 12,
    kRecipientContains = 16,
    kNoReplies = 20,
    kNotOlderThan = 24,
    kOutgoing = 28,
    kUnread = 32,
    kSinceLastCall = 36,
    kRecipientText = 40,
    kSubjectText = 80,
    kSenderText = 120,
    kDaysText = 160,
    kMarkedOnly = 200,
    kFrozenOnly = 204,
    kHeaderContains = 208,
    kHeaderText = 212,
    kShowLast = 252,
    kCountText = 256,
};

// The number a C scanner reads with "%d" at the start of the text; 0 when there is none.
int ScanInt(const std::string& text)
{
    int value = 0;
    return std::sscanf(text.c_str(), "%d", &value) == 1 ? value : 0;
}

// The header field holds the filter text: '?' any character, case ignored, the typing replacements applied to
// the pattern, the OEM field compared as ANSI.
bool Holds(std::string_view field, const std::string& pattern)
{
    std::vector<int> offsets;
    return core::FindPattern(field, false, pattern, offsets, 1, true, false) > 0;
}

}  // namespace

DisplayFilter DisplayFilter::Off()
{
    return DisplayFilter{};
}

bool DisplayFilter::Active() const
{
    return no_filter == 0;
}

int DisplayFilter::LastMailsLimit() const
{
    if (show_last == 0)
        return 0;
    const int n = ScanInt(count_text.Get());
    return n > 0 ? n : 0;
}

bool DisplayFilter::Read(std::span<const std::uint8_t> b)
{
    if (b.size() < kSize)
        return false;
    inverse = le::GetI32(b, kInverse);
    no_filter = le::GetI32(b, kNoFilter);
    sender_contains = le::GetI32(b, kSenderContains);
    subject_contains = le::GetI32(b, kSubjectContains);
    recipient_contains = le::GetI32(b, kRecipientContains);
    no_replies = le::GetI32(b, kNoReplies);
    not_older_than = le::GetI32(b, kNotOlderThan);
    outgoing = le::GetI32(b, kOutgoing);
    unread = le::GetI32(b, kUnread);
    since_last_call = le::GetI32(b, kSinceLastCall);
    recipient_text.ReadFrom(b, kRecipientText);
    subject_text.ReadFrom(b, kSubjectText);
    sender_text.ReadFrom(b, kSenderText);
    days_text.ReadFrom(b, kDaysText);
    marked_only = le::GetI32(b, kMarkedOnly);
    frozen_only = le::GetI32(b, kFrozenOnly);
    header_contains = le::GetI32(b, kHeaderContains);
    header_text.ReadFrom(b, kHeaderText);
    show_last = le::GetI32(b, kShowLast);
    count_text.ReadFrom(b, kCountText);
    return true;
}

bool DisplayFilter::Write(std::span<std::uint8_t> b) const
{
    if (b.size() < kSize)
        return false;
    le::PutI32(b, kInverse, inverse);
    le::PutI32(b, kNoFilter, no_filter);
    le::PutI32(b, kSenderContains, sender_contains);
    le::PutI32(b, kSubjectContains, subject_contains);
    le::PutI32(b, kRecipientContains, recipient_contains);
    le::PutI32(b, kNoReplies, no_replies);
    le::PutI32(b, kNotOlderThan, not_older_than);
    le::PutI32(b, kOutgoing, outgoing);
    le::PutI32(b, kUnread, unread);
    le::PutI32(b, kSinceLastCall, since_last_call);
    recipient_text.WriteTo(b, kRecipientText);
    subject_text.WriteTo(b, kSubjectText);
    sender_text.WriteTo(b, kSenderText);
    days_text.WriteTo(b, kDaysText);
    le::PutI32(b, kMarkedOnly, marked_only);
    le::PutI32(b, kFrozenOnly, frozen_only);
    le::PutI32(b, kHeaderContains, header_contains);
    header_text.WriteTo(b, kHeaderText);
    le::PutI32(b, kShowLast, show_last);
    count_text.WriteTo(b, kCountText);
    return true;
}

DisplayFilter LoadStartupDisplayFilter()
{
    DisplayFilter filter = DisplayFilter::Off();
    platform::win::FileInfo info;
    if (platform::win::GetFileInfo(kDisplayFilterFile, info) != platform::win::FileError::None || info.is_directory)
        return filter;
    if (info.size != DisplayFilter::kSize) {
        (void)platform::win::DeleteFile(kDisplayFilterFile);
        return filter;
    }
    std::string bytes;
    if (platform::win::ReadWholeFile(kDisplayFilterFile, bytes, DisplayFilter::kSize) != platform::win::FileError::None)
        return filter;
    DisplayFilter loaded;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (loaded.Read(std::span<const std::uint8_t>(data, bytes.size())))
        filter = loaded;
    return filter;
}

int PassesDisplayFilter(const DisplayFilter& f, const core::MailHeader& h, const FilterContext& context)
{
    if (context.hide_deleted && (h.status & core::kMailDeleted))
        return 0;
    if (f.no_filter)
        return 1;
    const bool r = f.inverse != 0;
    auto shown = [&](bool hit) { return (r != hit) ? 1 : 0; };
    if (f.marked_only)
        return shown((h.status & core::kMailUserMark) != 0);
    if (f.frozen_only)
        return shown((h.status & core::kMailFrozen) != 0);
    if (f.unread)
        return ((h.status & core::kMailRead) != 0) == r ? 1 : 0;
    if (f.no_replies)
        return (h.reply_serial == 0) != r ? 1 : 0;
    if (f.outgoing)
        return shown((h.status & core::kMailToExport) != 0);
    if (f.not_older_than) {
        const double age = static_cast<double>(context.now) - static_cast<double>(h.reception_time);
        return shown(age < static_cast<double>(ScanInt(f.days_text.Get())) * 86400.0);
    }
    if (f.since_last_call)
        return shown(h.reception_time > context.last_call);
    if (f.sender_contains)
        return shown(Holds(h.from.Get(), f.sender_text.Get()));
    if (f.recipient_contains)
        return shown(Holds(h.to.Get(), f.recipient_text.Get()));
    if (f.subject_contains)
        return shown(Holds(h.subject.Get(), f.subject_text.Get()));
    if (f.header_contains) {
        const std::string text = f.header_text.Get();
        const bool hit = Holds(h.from.Get(), text) || Holds(h.to.Get(), text) || Holds(h.subject.Get(), text);
        return hit ? (r ? 0 : 1) : (r ? 1 : 0);
    }
    return r ? 0 : 1;
}

}  // namespace reader
