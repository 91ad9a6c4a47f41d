#include "core/msgbase/mail_records.h"

#include "core/lang/fido_date.h"

namespace core::areadb {

void PrepareForStore(MailHeader& h)
{
    h.subject.bytes[71] = '\0';
    h.thread_work = 0;
    h.text_pointer = 0;
}

void RecomputeCreationTime(MailHeader& h)
{
    h.creation_time = static_cast<std::int32_t>(ParseFtnDate(h.date.View(), false));
}

std::size_t TextRecordSize(std::string_view text)
{
    return MailTextPrefix::kSize + text.size() + 1;
}

void AppendTextRecord(std::vector<std::uint8_t>& out, const std::string& tag, const MailHeader& h,
                      std::string_view text)
{
    std::uint8_t prefix[MailTextPrefix::kSize];
    (void)MailTextPrefix::For(tag, h).Write(prefix);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    out.insert(out.end(), prefix, prefix + sizeof prefix);
    out.insert(out.end(), bytes, bytes + text.size());
    out.push_back(0);
}

}  // namespace core::areadb
