#pragma once
// Extraction of ARJ archives: stored entries, methods 1 to 3 through the LZH decoder, method 4 of its own,
// garbled entries (a password asked for through OnGetPassword), and sets of volumes, where a file continued in
// the next volume is written on from where its part in the volume before ended.

#include <cstdint>
#include <string>

#include "archive/components/un_base.h"
#include "archive/formats/arj/arj_header.h"

namespace archive {

class TUnArj : public TUnBase
{
public:
    void ExtractArchive(ArcHandle& archive, TArcStream* stream) override;

private:
    // The selected entries of the volume in hand, from the header position on.
    std::int32_t BuildHeaderList(ArcHandle archive);
    void ExtractList(ArcHandle archive);
    bool ExtractEntry(ArcHandle archive, const ArjHeader& header);
    // One try at the data of a file entry; true when it passed its check.
    bool ExtractData(ArcHandle archive, const ArjHeader& header, bool garbled);
    // The password of a garbled entry as the key of its data; false when passwords are given up.
    bool SetKey(const ArjHeader& header);
    bool NextVolume(ArcHandle& archive);

    std::int64_t m_header_pos = 0;
    std::string m_stored_name;  // from the main header
    bool m_multi_volume = false;
    bool m_last_continued = false;  // the last header of the volume goes on in the next one
    std::string m_accepted_password;
    bool m_passwords_given_up = false;
    // The output of the file that the last volume left to be continued, and its size so far.
    std::string m_continued_output;
    std::int64_t m_continued_size = 0;
};

}  // namespace archive
