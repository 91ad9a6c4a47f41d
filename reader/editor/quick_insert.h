#pragma once
// The quick-insert text files bound to the digits 0 to 9 (keys `Alt0` to `Alt9` of section `TextImport`, each
// "file,character set": 0 the file is in the DOS character set, 1 in the Windows one), read for the editor's
// buttons "&0" to "&9" and for the template macro %I.

#include <cstddef>
#include <string>

namespace reader {

struct QuickTextSetting
{
    std::string file;
    int charset = 0;  // 0 DOS (OEM, converted when inserted), else WIN (inserted as it is)
};

QuickTextSetting ReadQuickTextSetting(int digit);
void WriteQuickTextSetting(int digit, const QuickTextSetting& setting);

// The file's lines joined, each followed by CR LF, while the collected text stays at most `limit` characters
// (lines read up to 4999 characters); converted from OEM unless the character set says WIN. False, after
// "E_CANOPIM" with the file name, when the file cannot be opened.
bool ReadQuickText(const QuickTextSetting& setting, std::size_t limit, std::string& out);

}  // namespace reader
