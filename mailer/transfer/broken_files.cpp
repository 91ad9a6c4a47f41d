#include "mailer/transfer/broken_files.h"

#include <algorithm>
#include <vector>

#include "core/logs/mailer_log.h"
#include "core/util/byte_fields.h"
#include "core/util/path_helpers.h"
#include "mailer/transfer/bad_xfer_log.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/text_format.h"
#include "platform/win/file_system.h"
#include "platform/win/find_file.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr std::size_t kTimeAt = 30;

}  // namespace

BrokenFileTable DecodeBrokenFileTable(std::span<const std::uint8_t> bytes)
{
    BrokenFileTable t;
    for (std::size_t i = 0; i < kBrokenFileRecords; ++i) {
        const std::size_t at = i * kBrokenFileRecordSize;
        if (at + kBrokenFileRecordSize > bytes.size())
            break;
        const auto record = bytes.subspan(at, kBrokenFileRecordSize);
        const auto end = std::find(record.begin(), record.begin() + kBrokenFileNameSize, 0);
        t[i].name.assign(record.begin(), end);
        t[i].first_seen = core::le::GetI32(record, kTimeAt);
    }
    return t;
}

std::array<std::uint8_t, kBrokenFileRecords * kBrokenFileRecordSize> EncodeBrokenFileTable(const BrokenFileTable& t)
{
    std::array<std::uint8_t, kBrokenFileRecords * kBrokenFileRecordSize> bytes{};
    for (std::size_t i = 0; i < kBrokenFileRecords; ++i) {
        const std::span<std::uint8_t> record(bytes.data() + i * kBrokenFileRecordSize, kBrokenFileRecordSize);
        const std::size_t n = std::min(t[i].name.size(), kBrokenFileNameSize - 1);
        std::copy_n(t[i].name.begin(), n, record.begin());
        core::le::PutI32(record, kTimeAt, t[i].first_seen);
    }
    return bytes;
}

void ScanBrokenFiles(std::time_t now)
{
    const std::string temp = InboundTempPath();
    const std::string table_path = core::MakePath(temp, kBrokenFileTableName);
    std::string bytes;
    (void)pw::ReadWholeFile(table_path, bytes, kBrokenFileRecords * kBrokenFileRecordSize);
    BrokenFileTable table = DecodeBrokenFileTable(core::le::AsBytes(bytes));

    for (BrokenFileRecord& r : table) {
        if (!r.name.empty() && !pw::IsFile(core::MakePath(temp, r.name)))
            r = BrokenFileRecord{};
    }
    std::vector<std::string> found;
    for (const pw::FoundFile& f : pw::FindFiles(core::MakePath(temp, "*")))
        if (!f.is_directory && f.name != kBrokenFileTableName && f.name.size() < kBrokenFileNameSize)
            found.push_back(f.name);
    std::sort(found.begin(), found.end());

    for (const std::string& name : found) {
        if (std::any_of(table.begin(), table.end(), [&](const BrokenFileRecord& r) { return r.name == name; }))
            continue;
        const auto used = static_cast<std::size_t>(
            std::count_if(table.begin(), table.end(), [](const BrokenFileRecord& r) { return !r.name.empty(); }));
        BrokenFileRecord* slot = nullptr;
        if (used < kMaxBrokenFiles) {
            slot = &*std::find_if(table.begin(), table.end(), [](const BrokenFileRecord& r) { return r.name.empty(); });
        } else {
            for (BrokenFileRecord& r : table)
                if (!r.name.empty() && (!slot || r.first_seen < slot->first_seen))
                    slot = &r;
            core::MailerLogLine(TextF("Erasing broken file %s", slot->name.c_str()));
            (void)pw::DeleteFile(core::MakePath(temp, slot->name));
            (void)RemoveBadXferLine(slot->name);
        }
        *slot = BrokenFileRecord{name, static_cast<std::int32_t>(now)};
    }
    const auto out = EncodeBrokenFileTable(table);
    (void)pw::CreateDirectoryPath(temp);
    (void)pw::WriteFileAtomically(table_path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()),
                                  false);
}

}  // namespace mailer
