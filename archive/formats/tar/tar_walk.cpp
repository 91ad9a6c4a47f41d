#include "archive/formats/tar/tar_walk.h"

#include <vector>

#include "archive/core/path_names.h"
#include "archive/formats/tar/tar_header.h"
#include "platform/win/code_page.h"

namespace archive {

namespace {

constexpr std::int64_t kBlock = static_cast<std::int64_t>(kTarBlockSize);
// Extended header data longer than this names nothing this library can store.
constexpr std::uint32_t kMaxExtendedData = 65536;

class TarWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override
    {
        pass.read_pos = pass.viewer.ArchiveStart() - 1;
        pass.header_size = static_cast<std::size_t>(kBlock);
        return true;
    }
    WalkStep Step(ArxelPass& pass) override;

private:
    std::string m_long_name;  // from a GNU long-name or pax header, for the next entry
};

WalkStep TarWalk::Step(ArxelPass& pass)
{
    const std::int64_t at = pass.HeaderAt();
    TarHeader h;
    const TarBlock block = ReadTarHeader(pass.header.data(), h);
    if (block != TarBlock::Header) {
        if (pass.first_entry && block == TarBlock::Bad)
            pass.Fail(ArcMsg::BadFileHeader);
        return WalkStep::End;
    }
    const std::int64_t next = at + kBlock + (static_cast<std::int64_t>(h.size) + kBlock - 1) / kBlock * kBlock;
    const TarKind kind = TarEntryKind(h);
    if (kind == TarKind::LongName || kind == TarKind::PaxHeader) {
        if (h.size > kMaxExtendedData || pass.read_pos + h.size > pass.end_pos)
            return WalkStep::End;
        std::vector<char> data(h.size);
        if (!data.empty() && !ReadAt(pass.handle, pass.read_pos, data.data(), data.size()))
            return WalkStep::End;
        const std::string text(data.begin(), data.end());
        if (kind == TarKind::LongName)
            m_long_name = OemToAnsiIf(FieldText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                      pass.viewer.TranslateOemChar);
        else if (const std::string path = PaxPath(text); !path.empty())
            m_long_name = platform::win::FromUtf8(path, platform::win::CurrentCodePages().ansi);
        pass.read_pos = next;
        return WalkStep::Go;
    }
    if (kind == TarKind::PaxGlobal || kind == TarKind::LongLink) {
        pass.read_pos = next;
        return WalkStep::Go;
    }
    TArxelEntry& e = pass.NewEntry();
    e.name = SlashToBackslash(m_long_name.empty() ? OemToAnsiIf(h.name, pass.viewer.TranslateOemChar) : m_long_name);
    m_long_name.clear();
    e.packed_size = h.size;
    e.unpacked_size = h.size;
    e.date = UnixTimeToDateTime(h.mtime);
    e.method_name = pass.viewer.MethodName(0);
    const bool folder = h.type == '5' || (!e.name.empty() && e.name.back() == '\\');
    // Links, devices and FIFOs are no files: they are not listed.
    if (kind == TarKind::File || folder)
        pass.Report(folder, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeTarWalk()
{
    return std::make_unique<TarWalk>();
}

}  // namespace archive
