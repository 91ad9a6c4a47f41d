#pragma once
// What a format's directory walk offers the viewer and what the viewer's pass offers it: each format in
// archive/formats/<format>/ has one walk, and the table behind MakeArxelWalk picks it by the detected type.
// The pass reads the fixed part of each header; the walk checks it, reports its entry and finds the next.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/components/arxel.h"

namespace archive {

// Names are kept in a 256-byte buffer by every reader of the library; longer ones are refused or passed over.
constexpr std::size_t kMaxEntryNameLength = 255;

enum class WalkStep {
    Go,   // read_pos is the next header
    End,  // the directory ends here (or at a header that does not hold together)
};

// The state of one pass of the viewer over one archive.
class ArxelPass
{
public:
    ArxelPass(TArxel& viewer, ArcHandle handle, std::int64_t end_pos);

    TArxel& viewer;
    const ArcHandle handle;
    std::int64_t read_pos = 0;    // 0-based; in a step, just past the header bytes read for it
    std::int64_t end_pos = 0;     // no header or data may reach past this (the file size, or the ZIP directory end)
    std::size_t header_size = 0;  // bytes read for each step; 0 ends the pass
    std::vector<std::uint8_t> header;
    bool first_entry = true;

    // Where the header of this step begins.
    std::int64_t HeaderAt() const { return read_pos - static_cast<std::int64_t>(header_size); }
    // The entry of this step, cleared.
    TArxelEntry& NewEntry();
    TArxelEntry& Entry();
    // Counts and reports the entry when it matches FileSpec (a folder only with ShowEmptyDirs).
    void Report(bool is_folder, std::int64_t entry_offset);
    // Ends the walk at a header that does not hold together (reported on the first entry only).
    WalkStep BadHeader();
    // Reports an error about the archive itself.
    void Fail(ArcMsg code);
};

class ArxelWalk
{
public:
    virtual ~ArxelWalk() = default;
    // Sets the first read position and the header size, reading the archive's own header where the format
    // has one; false (reported) when the walk cannot start.
    virtual bool StartUp(ArxelPass& pass) = 0;
    // Checks the header just read, reports its entry and moves read_pos to the next one.
    virtual WalkStep Step(ArxelPass& pass) = 0;
};

// The walk of a detected type; null for a type whose directory is not walked.
std::unique_ptr<ArxelWalk> MakeArxelWalk(TArcType type);

// Helpers of several walks.

// The text of a fixed field up to its first zero byte.
std::string FieldText(const std::uint8_t* field, std::size_t size);
// A zero-terminated text of at most max bytes at pos, not reaching end; pos moves past its zero. False when
// none ends in time.
bool ReadZeroEndedText(ArcHandle handle, std::int64_t& pos, std::int64_t end, std::size_t max, std::string& out);
// A folder path whose parts are separated by 0xFF (or "/"), with "\" between them.
std::string FfSeparatedPath(std::string path);

}  // namespace archive
