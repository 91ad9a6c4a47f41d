#pragma once
// Helpers of the tests of the RAR, ACE and CAB extractors: an extractor run with the export layer's handlers
// (and, when asked, a next-volume handler), the trees that peers extract with their links read as text, and
// UnPack of a copy of libtrelbox.so that stands alone in a folder, without the outside libraries.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "archive/components/un_base.h"
#include "tests/archive/support/archive_fixtures.h"

namespace outsidetest {

struct RunResult
{
    std::vector<std::int32_t> errors;  // every OnError code, in order
    std::int32_t passed = 0;           // OnEnd with a passing check
    std::int32_t failed = 0;           // OnEnd with a failing check
    std::vector<std::string> volumes_asked;
    bool Clean(std::int32_t selected) const { return errors.empty() && failed == 0 && passed == selected; }
};

// The names a next-volume handler gives in turn; an empty name, or running out of names, declines.
using VolumeAnswers = std::vector<std::string>;

// Extracts archive into dest as the export layer sets the extractor up; with answers, a next-volume handler
// gives them. With stream set, the data goes there instead of into files.
RunResult RunExtractor(archive::TUnBase& extractor, const std::string& archive, const std::string& dest,
                       const VolumeAnswers* answers = nullptr, archive::TArcStream* stream = nullptr);

// Every entry below a folder by its relative path ("/" between folders): the bytes of a regular file, the
// target text of a link. Folders are left out.
std::map<std::string, std::vector<std::uint8_t>> TreeOf(const std::string& dir);
// "" when the trees hold the same entries, else the differences.
std::string CompareWithLinksAsText(const std::string& ours, const std::string& theirs);

// UnPack of a copy of the built libtrelbox.so placed alone in folder: the outside libraries are not found.
archivetest::UnPackFn LoadLoneUnPack(const std::string& folder);

// A stream that keeps what is written.
class MemoryStream : public archive::TArcStream
{
public:
    std::size_t Read(std::uint8_t*, std::size_t) override { return 0; }
    std::size_t Write(const std::uint8_t* buffer, std::size_t count) override
    {
        bytes.insert(bytes.end(), buffer, buffer + count);
        return count;
    }
    std::int64_t Position() const override { return static_cast<std::int64_t>(bytes.size()); }
    std::vector<std::uint8_t> bytes;
};

}  // namespace outsidetest
