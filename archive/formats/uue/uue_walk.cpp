#include "archive/formats/uue/uue_walk.h"

#include <cstring>

namespace archive {

namespace {

constexpr std::size_t kSearched = 32768;

class UueWalk final : public ArxelWalk
{
public:
    bool StartUp(ArxelPass& pass) override
    {
        pass.read_pos = 0;
        pass.header_size = 1;  // the walk reads the file itself
        return true;
    }
    WalkStep Step(ArxelPass& pass) override;
};

WalkStep UueWalk::Step(ArxelPass& pass)
{
    TArxel& v = pass.viewer;
    std::vector<char> buf(kSearched, 0);
    if (!SeekFile(pass.handle, 0, SeekFrom::Begin))
        return WalkStep::End;
    const std::size_t n = ReadFile(pass.handle, buf.data(), buf.size());
    for (std::size_t i = 0; i + 6 <= n; ++i) {
        if ((i == 0 || buf[i - 1] == '\n') && std::memcmp(&buf[i], "begin ", 6) == 0) {
            std::size_t p = i + 6;
            while (p < n && buf[p] != ' ' && buf[p] != '\n')
                ++p;
            while (p < n && buf[p] == ' ')
                ++p;
            std::size_t e = p;
            while (e < n && buf[e] != ' ' && buf[e] != '\r' && buf[e] != '\n')
                ++e;
            TArxelEntry& entry = pass.NewEntry();
            entry.name = std::string(buf.data() + p, e - p);
            entry.packed_size = entry.unpacked_size = v.ArchiveSize();
            entry.date = DosToDateTime(v.ArchiveDate());
            if (v.OnReadFile)
                v.OnReadFile(&v, entry.name);
            pass.Report(false, 0);
            break;
        }
    }
    return WalkStep::End;
}

}  // namespace

std::unique_ptr<ArxelWalk> MakeUueWalk()
{
    return std::make_unique<UueWalk>();
}

}  // namespace archive
