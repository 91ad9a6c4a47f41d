#include "core/mail/duplicate_marks.h"

#include <algorithm>
#include <atomic>

#include "core/catalog/show_message.h"
#include "core/msgbase/mail_access.h"

namespace core {
namespace {

constexpr std::uint32_t kSkip = kMailDeleted | kMailDupe;
constexpr std::uint32_t kDuplicateMark = kMailDeleted | kMailRead | kMailDupe;

bool SameMail(const MailHeader& a, const MailHeader& b)
{
    return a.msgid_serial == b.msgid_serial && a.subject.Get() == b.subject.Get() && a.to.Get() == b.to.Get() &&
           a.from.Get() == b.from.Get();
}

}  // namespace

int MarkDuplicates(std::vector<MailHeader>& headers)
{
    const std::size_t n = std::min(headers.size(), kMaxDuplicateScan);
    std::vector<MailHeader*> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        order.push_back(&headers[i]);
    std::stable_sort(order.begin(), order.end(),
                     [](const MailHeader* a, const MailHeader* b) { return a->msgid_serial < b->msgid_serial; });
    auto it = order.begin();
    while (it != order.end() && ((*it)->status & kSkip))
        ++it;
    if (it == order.end())
        return 0;
    MailHeader* kept = *it;
    int count = 0;
    for (++it; it != order.end(); ++it) {
        MailHeader* h = *it;
        if (h->status & kSkip)
            continue;
        if (!SameMail(*h, *kept)) {
            kept = h;
            continue;
        }
        if (h->status & kMailKeep) {
            kept->status |= kDuplicateMark;
            kept = h;
        } else {
            h->status |= kDuplicateMark;
        }
        ++count;
    }
    return count;
}

int MarkDuplicateMails(int area_index)
{
    static std::atomic<bool> busy{false};
    if (busy.exchange(true))
        return 0;
    int count = 0;
    std::vector<MailHeader> headers;
    if (DbReadAllHeaders(area_index, headers)) {
        count = MarkDuplicates(headers);
        if (DbWriteAllHeaders(area_index, headers) != AREADB_OK)
            ShowMessage("E_WRITEAHFAI");
    }
    busy = false;
    return count;
}

}  // namespace core
