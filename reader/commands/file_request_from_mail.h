#pragma once
// The file request taken from a mail: the addresses and the file names that its text (or its selected lines)
// names, offered in the file-request selection, whose OK opens the file request dialog.

#include <string>
#include <string_view>
#include <vector>

namespace reader {

struct RequestTokens
{
    std::vector<std::string> addresses;
    std::vector<std::string> files;
};

// The blank-separated tokens of the text, each first cut to what stands between '(' and ')'. Addresses: the
// sender's address first, then every token of digits, '.', '/' and ':' that holds ':' and '/'. File names: a
// token of three or more capital letters (a magic name), or one with exactly one '.', not at its start and
// followed by 1 to 3 characters, made of letters, digits, that '.' and _ ^ $ ~ ! # % & - { } @ ' ( ) `.
// Each once (without regard to case).
RequestTokens FindRequestTokens(std::string_view text, std::string_view sender_address);

class MainWindowPort;

// File request from the current mail (32862, the toolbar's button): "No files for FREQ was found!" when the
// text names no file, else the selection and then the file request dialog.
void FileRequestFromMail(MainWindowPort& window);
// CMainReaderDlg::OpenFileRequests (124, Alt+R): the file request dialog.
void OpenFileRequests();

}  // namespace reader
