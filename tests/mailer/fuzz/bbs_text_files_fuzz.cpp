// Fuzz entry of the text files the sysop writes for the BBS: any bytes read as a menu file, as the language
// texts and as a file list "FILES.BBS". Menu lines keep within their five arguments, found texts within the
// file, and file-list entries and wrapped descriptions within their lines. With libFuzzer (VESK_LIBFUZZER) this
// is the fuzz target; otherwise main() runs it over seeds and a fixed number of mutations of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "mailer/bbs/bbs_file_search.h"
#include "mailer/bbs/bbs_language.h"
#include "mailer/bbs/bbs_menu.h"
#include "mailer/bbs/files_bbs.h"
#include "tests/mailer/fuzz/bbs_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = mailer::SplitBbsMenuFile(bytes);
    for (const std::string& line : lines) {
        if (line.size() > mailer::kBbsMenuLineMax)
            std::abort();
        mailer::ParsedMenuLine parsed;
        if (mailer::ParseBbsMenuLine(line, parsed) && parsed.text.size() > line.size())
            std::abort();
    }

    for (const std::string& section : mailer::ListLangSections(bytes)) {
        if (section.size() > size)
            std::abort();
        std::string text;
        if (mailer::FindLangText(bytes, section, "LOGIN", text) && text.size() > size)
            std::abort();
    }
    std::string text;
    (void)mailer::FindLangText(bytes, "English", "YESCHAR", text);

    for (const std::string& line : lines) {
        std::string name, description;
        if (mailer::ClassifyFilesBbsLine(line) == mailer::FilesBbsLine::Entry) {
            mailer::SplitFilesBbsEntry(line, name, description);
            if (name.size() + description.size() > line.size())
                std::abort();
            (void)mailer::IsPlainRequestName(name);
        }
        for (const std::string& piece : mailer::WrapBbsDescription(line)) {
            if (piece.size() > 49)
                std::abort();
        }
    }
    for (const auto& entry : mailer::GroupFilesBbsEntries(lines))
        (void)mailer::FilesBbsEntryMatches(entry, "ZIP");
    return 0;
}

#ifndef VESK_LIBFUZZER
int main(int argc, char** argv)
{
    const std::vector<std::string> texts = {
        "; menu\r\nOUTPUT 0 * \"^[FE  Main menu\"\r\nADDCOMMAND 20 AB D DOWNLOAD a b c d e f g\r\n"
        "DISPLAYFILE 0 * NEWS\r\nGOTO\tMENU \"unclosed\r\n",
        "[English]\r\nYESCHAR Yy\r\nLOGIN ^[FEYour name:\r\n[German]\r\nLOGIN\tName:\r\n[\r\n[]x\r\n",
        "FILE.ZIP   A file of mine\r\n  +more text\r\n -- comment --\r\nNEXT.ARJ " + std::string(130, 'x') +
            "\r\n\t+tab\r\n",
    };
    return bbsfuzz::RunDriver(argc, argv, texts, LLVMFuzzerTestOneInput);
}
#endif
