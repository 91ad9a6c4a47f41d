#pragma once
// Decoding of one ZIP-family entry for the extractors: stored data is copied by the extractor base, the other
// methods run in the shared decoder (entry_decoder.h) behind a channel over the extractor. Bytes come only
// through the extractor's block reader and leave only through its decrypting writer, so the base keeps the
// running CRC-32; failures become the extractor's messages. One decoder object serves one entry.

#include <cstdint>
#include <string>

#include "archive/components/un_base.h"
#include "archive/engines/inflate/decode_channel.h"

namespace archive {

// Decodes one entry into the output. False only when the next volume of a stored entry of a spanned set could
// not be had; the data itself is judged by the extractor's CRC check (and its truncation flag). The disks of a
// spanned set change the archive handle: when reopened is given, it receives the handle to read on with.
bool DecompressZipEntry(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
                        const std::string& file_name, ArcHandle* reopened = nullptr);

class ZipDecoder : private DecodeChannel
{
public:
    ZipDecoder(TUnBase& extractor, ArcHandle input, ArcHandle output, const EntryDecodingRecord& record,
               const std::string& file_name);
    ZipDecoder(const ZipDecoder&) = delete;
    ZipDecoder& operator=(const ZipDecoder&) = delete;

    bool Run();
    // The archive handle after Run: another one when the entry went on on the next disks.
    ArcHandle Input() const { return m_input; }

private:
    bool RunStored();

    std::size_t ReadInput(std::uint8_t* buffer, std::size_t count) override;
    void WriteOutput(const std::uint8_t* buffer, std::size_t count) override;
    bool Cancelled() override { return m_ex.GetCancel(); }
    void Report(DecodeFailure failure, bool entry_fails) override;
    void Raise(DecodeFailure failure) override;

    TUnBase& m_ex;
    ArcHandle m_input;
    ArcHandle m_output;
    EntryDecodingRecord m_record;
    std::string m_file_name;
    bool m_decrypt;
    std::uint64_t m_written = 0;
};

}  // namespace archive
