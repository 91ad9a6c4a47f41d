#include "basetool/zvmf_file.h"

#include <cstring>
#include <exception>
#include <vector>

#include "basetool/ziplib/qb_exceptions.h"
#include "basetool/ziplib/qb_files.h"
#include "basetool/ziplib/zip_kit.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace basetool {
namespace {

namespace pw = platform::win;
namespace zl = ziplib;

// Positions in the packed records are 32-bit: a bigger "base.vmf" is refused before it is extracted.
constexpr std::int64_t kRecordsLimit = INT32_MAX;

// Every entry's progress goes to the callback as the step; its true stops the work.
void HookProgress(zl::TQbZipKit& kit, const ArchiveProgress& progress, const ArchiveStep& step)
{
    if (!progress)
        return;
    kit.OnArchiveItemProgress = [&progress, &step](zl::TObject*, zl::TQbArchiveItem* item, std::uint8_t percent,
                                                   bool& abort) {
        abort = progress(step, item != nullptr ? item->GetFileName() : std::string(), percent);
    };
}

zl::TQbArchive& OpenToRead(zl::TQbZipKit& kit, const std::string& archive)
{
    zl::ConfigureToolZipKit(kit);
    kit.OpenForReading(archive);
    if (kit.Archive() == nullptr || kit.Archive()->Status() == zl::TQbArchiveStatus::asInvalid)
        throw zl::EQbZipInvalid();
    return *kit.Archive();
}

// Extracts the member into the stream; false when the archive holds none. A member declared bigger than the
// limit is refused before a byte is written (the decoder stops at the declared size).
bool ExtractMember(const std::string& archive, std::string_view member, std::int64_t limit, zl::TStream& out,
                   const ArchiveProgress& progress)
{
    const ArchiveStep step = ArchiveStep::Extract;
    zl::TQbZipKit kit;
    HookProgress(kit, progress, step);
    zl::TQbArchive& a = OpenToRead(kit, archive);
    const std::int32_t index = a.FindFile(std::string(member));
    if (index < 0)
        return false;
    if (static_cast<std::int64_t>(a.Item(index)->GetUncompressedSize()) > limit)
        throw zl::EQbZipStreamFull();
    // Called directly rather than through the archive's failure event, so that the library's own exception
    // reaches the caller.
    a.CurrentItem = a.Item(index);
    a.ExtractItemToStreamAt(index, out);
    a.CurrentItem = nullptr;
    kit.CloseArchive();
    return true;
}

// A file read as a plain stream: the library takes the size and the time of an entry added from a stream only
// when the stream is not its own file stream (whose entries it expects to be made from their disk files).
class FileSource : public zl::TStream
{
public:
    explicit FileSource(const std::string& name) : m_file(name, zl::fmOpenRead | zl::fmShareDenyWrite) {}
    std::size_t Read(void* buffer, std::size_t count) override { return m_file.Read(buffer, count); }
    std::size_t Write(const void*, std::size_t) override { throw zl::EWriteError(); }
    std::int64_t Seek(std::int64_t offset, int origin) override { return m_file.Seek(offset, origin); }
    std::int64_t Size() override { return m_file.Size(); }

private:
    zl::TFileStream m_file;
};

// The new archive's file until it takes its name; deleted on every other way out.
class BuiltArchive
{
public:
    explicit BuiltArchive(const std::string& beside)
        : m_name(zl::QbGetTempFileName(
              std::string(pw::PathFolder(beside)).empty() ? std::string(".") : std::string(pw::PathFolder(beside)),
              false, false))
    {
    }
    ~BuiltArchive()
    {
        if (!m_kept && pw::PathExists(m_name))
            (void)pw::DeleteFile(m_name);
    }
    BuiltArchive(const BuiltArchive&) = delete;
    BuiltArchive& operator=(const BuiltArchive&) = delete;
    const std::string& Name() const { return m_name; }
    void Kept() { m_kept = true; }

private:
    std::string m_name;
    bool m_kept = false;
};

struct Expected
{
    std::string name;
    std::int64_t size = -1;  // -1: any
};

// Reads the archive back: every entry's CRC tested, the entries exactly those expected.
void ReadBack(const std::string& archive, const std::vector<Expected>& expected, const ArchiveProgress& progress)
{
    const ArchiveStep step = ArchiveStep::Other;
    zl::TQbZipKit kit;
    HookProgress(kit, progress, step);
    zl::TQbArchive& a = OpenToRead(kit, archive);
    if (a.Count() != static_cast<std::int32_t>(expected.size()))
        throw zl::EQbZipInvalid();
    for (const Expected& e : expected) {
        const std::int32_t i = a.FindFile(e.name);
        if (i < 0 || (e.size >= 0 && a.Item(i)->GetUncompressedSize() != static_cast<std::uint64_t>(e.size)))
            throw zl::EQbZipInvalid();
        a.CurrentItem = a.Item(i);
        if (progress && progress(step, e.name, 0))
            throw zl::EQbUserAbort();
        a.TestItemAt(i);
    }
    kit.CloseArchive();
}

}  // namespace

bool ExtractZvmfMember(const std::string& archive, std::string_view member, const std::string& target,
                       const ArchiveProgress& progress)
{
    zl::TFileStream out(target, zl::fmCreate);
    try {
        if (!ExtractMember(archive, member, kRecordsLimit, out, progress))
            return false;
        zl::CheckFileError(out.Handle().Sync());
    } catch (...) {
        out.SetSize(0);
        throw;
    }
    return true;
}

std::string ReadZvmfDescription(const std::string& archive, const ArchiveProgress& progress)
{
    zl::TMemoryStream text;
    (void)ExtractMember(archive, kZvmfDescriptionMember, kZvmfDescriptionLimit, text, progress);
    return std::string(text.Bytes().begin(), text.Bytes().end());
}

void WriteZvmf(const std::string& archive, const ZvmfContent& content, const ArchiveProgress& progress)
{
    const bool keep = content.keep_old_members && pw::IsFile(archive);
    BuiltArchive built(archive);
    // The old archive's members go over in their stored form: the new archive starts as its copy.
    if (keep)
        zl::CheckFileError(pw::CopyFile(archive, built.Name(), false));

    std::vector<Expected> expected;
    {
        const ArchiveStep step = ArchiveStep::Add;
        zl::TQbZipKit kit;
        zl::ConfigureToolZipKit(kit);
        HookProgress(kit, progress, step);
        kit.SetFileName(built.Name());
        zl::TQbArchive* a = kit.Archive();
        if (a == nullptr || (keep && a->Status() == zl::TQbArchiveStatus::asInvalid))
            throw zl::EQbZipInvalid();
        const bool new_records = !content.records_file.empty();
        const bool new_description = content.description.has_value();
        if (new_records)
            kit.DeleteFiles(std::string(kZvmfRecordsMember));
        if (new_description)
            kit.DeleteFiles(std::string(kZvmfDescriptionMember));
        for (std::int32_t i = 0; i < a->Count(); ++i) {
            if (a->Item(i)->Action != zl::TQbArchiveAction::aaDelete)
                expected.push_back({a->Item(i)->GetFileName(), -1});
        }
        if (new_records) {
            FileSource records(content.records_file);
            const std::int64_t size = records.Size();
            if (size > kRecordsLimit)
                throw zl::EQbZipStreamFull();
            kit.AddFromStream(std::string(kZvmfRecordsMember), records);
            expected.push_back({std::string(kZvmfRecordsMember), size});
        }
        if (new_description) {
            zl::TMemoryStream text;
            text.WriteBuffer(content.description->data(), content.description->size());
            kit.AddFromStream(std::string(kZvmfDescriptionMember), text);
            expected.push_back(
                {std::string(kZvmfDescriptionMember), static_cast<std::int64_t>(content.description->size())});
        }
        // An archive given nothing new is still written, so that it exists as an empty archive.
        if (!new_records && !new_description && !keep)
            a->IsDirty = true;
        kit.CloseArchive();
    }
    ReadBack(built.Name(), expected, progress);
    zl::CheckFileError(pw::RenameFile(built.Name(), archive, pw::RenameMode::ReplaceExisting));
    built.Kept();
}

}  // namespace basetool
