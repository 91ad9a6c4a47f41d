#include "archive/formats/arc/arc_walk.h"

#include "archive/core/path_names.h"
#include "archive/formats/zip/zip_records.h"

namespace archive {

namespace {

constexpr std::size_t kHeaderSize = 29;

class ArcWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override
    {
        pass.header_size = kHeaderSize;
        return true;
    }
    WalkStep Step(ArxelPass& pass) override;

private:
    std::string m_folder_prefix;  // folder entries name the folder of the entries that follow
};

WalkStep ArcWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    const std::int64_t at = pass.HeaderAt();
    const std::uint8_t* hd = pass.header.data();
    if (hd[0] != 0x1A)
        return pass.BadHeader();
    const std::uint8_t method = hd[1];
    if (method == 0)
        return WalkStep::End;
    if (method == 31) {
        // The end of a folder's entries: back to the folder around it.
        if (m_folder_prefix.empty())
            return WalkStep::End;
        m_folder_prefix.pop_back();
        const auto cut = m_folder_prefix.rfind('\\');
        m_folder_prefix.resize(cut == std::string::npos ? 0 : cut + 1);
        pass.read_pos = at + 2;
        return WalkStep::Go;
    }
    const std::string name = FieldText(hd + 2, 13);
    const std::uint32_t packed = GetU32(hd + 15);
    const std::int64_t header = method == 1 ? 25 : 29;
    TArxelEntry& e = pass.NewEntry();
    e.name = m_folder_prefix + OemToAnsiIf(name, v.TranslateOemChar);
    e.method = method;
    e.packed_size = packed;
    e.unpacked_size = method == 1 ? packed : GetU32(hd + 25);
    e.date = DosToDateTime((static_cast<std::uint32_t>(GetU16(hd + 19)) << 16) | GetU16(hd + 21));
    e.crc = GetU16(hd + 23);
    e.method_name = v.MethodName(method, 0, 0, method);
    if (method == 30) {
        // A folder entry: its entries follow in its data, named below it.
        pass.Report(true, at);
        m_folder_prefix += e.name.substr(m_folder_prefix.size()) + "\\";
        pass.read_pos = at + header;
        return WalkStep::Go;
    }
    const std::int64_t next = at + header + packed;
    if (name.empty() || next > pass.end_pos)
        return pass.BadHeader();
    pass.Report(false, at);
    pass.read_pos = next;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeArcWalk()
{
    return std::make_unique<ArcWalk>();
}

}  // namespace archive
