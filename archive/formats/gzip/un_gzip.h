#pragma once
// Extraction of single-file compressed streams: gzip files (each member inflated and checked against its own
// trailer) and compress files (LZW). A tar archive inside can be handed on to the tar extractor when the
// nested-tar event asks for it; without that event the tar itself is written.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "archive/components/un_base.h"
#include "archive/formats/gzip/gzip_member.h"

namespace archive {

class TUnTar;

class TUnGZip : public TUnBase
{
public:
    using TOnNestedTarFile = std::function<void(TZipCommon* Sender, const std::string& FileName, bool& doUnTar)>;

    TUnGZip();
    ~TUnGZip() override;

    TDeleteOptions GzTarDeleteOptions = TDeleteOptions::doAllowUndo;
    TOnNestedTarFile OnNestedTarFile;

    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    // The entry of the file: its name, dates and sizes; false when the file's header does not hold together.
    bool ReadDetails(ArcHandle archive);
    bool ExtractMember(ArcHandle archive);
    // Inflates the members one after another into out, each checked against its own trailer.
    void InflateMembers(ArcHandle archive, ArcHandle out);
    // The trailer of a member whose data the engine has read up to consumed_to; -1 when none matches.
    std::int64_t FindTrailer(ArcHandle archive, std::int64_t data_at, std::int64_t consumed_to, std::uint32_t crc,
                             std::uint32_t size);
    void UncompressLzw(ArcHandle archive, ArcHandle out);
    // Checks the first block written for a tar header and asks the nested-tar event.
    void WatchFirstBlock(const std::uint8_t* buffer, std::size_t count);
    void ExtractNestedTar();

    std::uint16_t m_magic = 0;
    GzipMember m_member;
    std::uint32_t m_dos_time = 0;
    std::uint32_t m_trailer_crc = 0;
    std::uint64_t m_member_out = 0;  // bytes written for the member being decoded
    bool m_first_block = true;
    bool m_untar = false;
    TOnEnd m_saved_end;  // the run's OnEnd, which the tar entries get when the tar is handed on
};

}  // namespace archive
