#include "archive/components/arxel_walk.h"

#include "archive/formats/ace/ace_walk.h"
#include "archive/formats/arc/arc_walk.h"
#include "archive/formats/arj/arj_walk.h"
#include "archive/formats/bh/bh_walk.h"
#include "archive/formats/cab/cab_walk.h"
#include "archive/formats/gzip/gzip_walk.h"
#include "archive/formats/ha/ha_walk.h"
#include "archive/formats/lha/lha_walk.h"
#include "archive/formats/rar/rar_walk.h"
#include "archive/formats/tar/tar_walk.h"
#include "archive/formats/uue/uue_walk.h"
#include "archive/formats/zip/zip_walk.h"
#include "archive/formats/zoo/zoo_walk.h"

namespace archive {

namespace {

using WalkMaker = std::unique_ptr<ArxelWalk> (*)();

// One format's walk and the detected types it reads (unused places stay atNA, which no walk reads).
struct WalkRow
{
    WalkMaker make;
    TArcType types[4];
};

// Every format whose directory the viewer walks. The other types (MSGZ, executables of a kind no walk
// reads, the types not known) start no walk: their pass reports nothing.
constexpr WalkRow kWalks[] = {
    {MakeZipWalk, {TArcType::atZip, TArcType::atZipExe, TArcType::atZipMV, TArcType::atJar}},
    {MakeTarWalk, {TArcType::atTar}},
    {MakeGzipWalk, {TArcType::atGZip}},
    {MakeUueWalk, {TArcType::atUue}},
    {MakeLhaWalk, {TArcType::atLha, TArcType::atLhaExe, TArcType::atLzh, TArcType::atLzhExe}},
    {MakeCabWalk, {TArcType::atCab}},
    {MakeRarWalk, {TArcType::atRar, TArcType::atRarExe}},
    {MakeArjWalk, {TArcType::atArj, TArcType::atArjExe}},
    {MakeArcWalk, {TArcType::atArc, TArcType::atArcExe, TArcType::atPak, TArcType::atPakExe}},
    {MakeAceWalk, {TArcType::atAce, TArcType::atAceExe}},
    {MakeHaWalk, {TArcType::atHA}},
    {MakeBhWalk, {TArcType::atBh, TArcType::atBhExe}},
    {MakeZooWalk, {TArcType::atZoo}},
};

}  // namespace

std::unique_ptr<ArxelWalk> MakeArxelWalk(TArcType type)
{
    if (type == TArcType::atNA)
        return nullptr;
    for (const WalkRow& row : kWalks) {
        for (const TArcType t : row.types) {
            if (t == type)
                return row.make();
        }
    }
    return nullptr;
}

ArxelPass::ArxelPass(TArxel& viewer_, ArcHandle handle_, std::int64_t end)
    : viewer(viewer_), handle(handle_), end_pos(end)
{
}

TArxelEntry& ArxelPass::NewEntry()
{
    viewer.m_entry = TArxelEntry{};
    return viewer.m_entry;
}

TArxelEntry& ArxelPass::Entry()
{
    return viewer.m_entry;
}

void ArxelPass::Report(bool is_folder, std::int64_t entry_offset)
{
    viewer.Report(is_folder, entry_offset);
}

WalkStep ArxelPass::BadHeader()
{
    if (first_entry)
        Fail(ArcMsg::BadFileHeader);
    return WalkStep::End;
}

void ArxelPass::Fail(ArcMsg code)
{
    viewer.ReportError(viewer.ArchiveFile(), code);
}

std::string FieldText(const std::uint8_t* field, std::size_t size)
{
    std::size_t len = 0;
    while (len < size && field[len] != 0)
        ++len;
    return std::string(reinterpret_cast<const char*>(field), len);
}

bool ReadZeroEndedText(ArcHandle handle, std::int64_t& pos, std::int64_t end, std::size_t max, std::string& out)
{
    std::uint8_t buf[kMaxEntryNameLength + 1];
    if (max > kMaxEntryNameLength)
        max = kMaxEntryNameLength;
    const std::int64_t left = end - pos;
    if (left <= 0)
        return false;
    const std::size_t want = left < static_cast<std::int64_t>(max + 1) ? static_cast<std::size_t>(left) : max + 1;
    if (want == 0 || !ReadAt(handle, pos, buf, want))
        return false;
    for (std::size_t i = 0; i < want; ++i) {
        if (buf[i] == 0) {
            out.assign(reinterpret_cast<const char*>(buf), i);
            pos += static_cast<std::int64_t>(i) + 1;
            return true;
        }
    }
    return false;
}

std::string FfSeparatedPath(std::string path)
{
    for (char& c : path) {
        if (static_cast<std::uint8_t>(c) == 0xFF || c == '/')
            c = '\\';
    }
    return path;
}

}  // namespace archive
