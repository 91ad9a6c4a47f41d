#include "reader/editor/uu_import.h"

#include "reader/uu/uu_encoder.h"

namespace reader {

namespace {

constexpr std::size_t kLineRoom = 1000;

}  // namespace

UuImport CollectUuLines(CUuEncoder& encoder)
{
    UuImport import;
    std::string line;
    // The information block ending in the "begin" line counts as the first line of the first part.
    for (int n = 0;; ++n) {
        import.result = encoder.EncodeLine(line, kLineRoom);
        if (import.result != kUuLine && import.result != kUuEndLine)
            break;
        if (encoder.MultiPart() && n > encoder.LinesPerSection())
            import.pending.lines.push_back(line);
        else
            import.first_part += line + "\r\n";
        if (import.result == kUuEndLine)
            break;
    }
    if (import.pending.Active())
        import.pending.file_name = encoder.BeginName();
    return import;
}

}  // namespace reader
