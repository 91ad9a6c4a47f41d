#include "archive/formats/tar/tar_walk.h"

#include <cstring>

#include "archive/core/path_names.h"

namespace archive {

namespace {

constexpr std::int64_t kBlock = 512;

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
};

std::string Text(const std::vector<std::uint8_t>& block, std::size_t at, std::size_t size)
{
    return FieldText(block.data() + at, size);
}

WalkStep TarWalk::Step(ArxelPass& pass)
{
    const std::vector<std::uint8_t>& h = pass.header;
    const std::int64_t at = pass.HeaderAt();
    bool zero = true;
    for (std::uint8_t b : h)
        zero = zero && b == 0;
    if (zero || !TZipCommon::IsTarChecksumValid(h.data())) {
        if (pass.first_entry && !zero)
            pass.Fail(ArcMsg::BadFileHeader);
        return WalkStep::End;
    }
    std::string name = Text(h, 0, 100);
    if (std::memcmp(&h[257], "ustar", 5) == 0 && h[345] != 0)
        name = Text(h, 345, 155) + "/" + name;
    const std::uint32_t size = OctalToInt(std::string(reinterpret_cast<const char*>(&h[124]), 12));
    const std::uint8_t type = h[156];
    TArxelEntry& e = pass.NewEntry();
    e.name = SlashToBackslash(name);
    e.packed_size = size;
    e.unpacked_size = size;
    e.date = UnixTimeToDateTime(OctalToInt(std::string(reinterpret_cast<const char*>(&h[136]), 12)));
    e.method_name = pass.viewer.MethodName(0);
    const bool folder = type == '5' || (!e.name.empty() && e.name.back() == '\\');
    pass.Report(folder, at);
    pass.read_pos += (static_cast<std::int64_t>(size) + kBlock - 1) / kBlock * kBlock;
    return WalkStep::Go;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeTarWalk()
{
    return std::make_unique<TarWalk>();
}

}  // namespace archive
