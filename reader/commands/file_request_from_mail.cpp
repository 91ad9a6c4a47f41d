#include "reader/commands/file_request_from_mail.h"

#include <algorithm>

#include "core/config/config_list.h"
#include "core/dialogs/notices.h"
#include "mailer/setup/mailer_dialogs.h"
#include "reader/commands/main_window_port.h"

namespace reader {

namespace {

constexpr int kNoticeMs = 400;
constexpr int kIdOk = 1;
constexpr std::string_view kFileNamePunctuation = "_^$~!#%&-{}@'()`";

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

void AddOnce(std::vector<std::string>& list, std::string_view token)
{
    if (std::none_of(list.begin(), list.end(), [&](const std::string& s) { return EqualNoCase(s, token); }))
        list.emplace_back(token);
}

std::string_view CutToParentheses(std::string_view token)
{
    if (const std::size_t open = token.find('('); open != std::string_view::npos)
        token = token.substr(open + 1);
    if (const std::size_t close = token.rfind(')'); close != std::string_view::npos)
        token = token.substr(0, close);
    return token;
}

bool IsAddressToken(std::string_view token)
{
    const bool chars =
        std::all_of(token.begin(), token.end(), [](char c) { return IsDigit(c) || c == '.' || c == '/' || c == ':'; });
    return !token.empty() && chars && token.find(':') != std::string_view::npos &&
           token.find('/') != std::string_view::npos;
}

bool IsMagicName(std::string_view token)
{
    return token.size() >= 3 && std::all_of(token.begin(), token.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsFileName(std::string_view token)
{
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos || dot == 0 || token.find('.', dot + 1) != std::string_view::npos)
        return false;
    const std::size_t extension = token.size() - dot - 1;
    if (extension < 1 || extension > 3)
        return false;
    return std::all_of(token.begin(), token.end(), [](char c) {
        return IsAsciiLetter(c) || IsDigit(c) || c == '.' || kFileNamePunctuation.find(c) != std::string_view::npos;
    });
}

}  // namespace

RequestTokens FindRequestTokens(std::string_view text, std::string_view sender_address)
{
    RequestTokens tokens;
    if (!sender_address.empty())
        tokens.addresses.emplace_back(sender_address);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        const std::string_view token = CutToParentheses(text.substr(start, end - start));
        start = end + 1;
        if (token.empty())
            continue;
        if (IsAddressToken(token))
            AddOnce(tokens.addresses, token);
        else if (IsMagicName(token) || IsFileName(token))
            AddOnce(tokens.files, token);
    }
    return tokens;
}

void FileRequestFromMail(MainWindowPort& window)
{
    const std::vector<int> selected = window.SelectedTextLines();
    std::string text;
    const core::CConfigList& lines = window.TextLines();
    for (int row = 0; row < lines.GetCount(); ++row) {
        if (!selected.empty() && !std::binary_search(selected.begin(), selected.end(), row))
            continue;
        text += lines.GetAt(row);
        text += "\r\n";
    }
    const RequestTokens tokens = FindRequestTokens(text, window.Fields().sender_address);
    if (tokens.files.empty()) {
        core::ShowNotice2("No files for FREQ was found!", "Имена файлов в письме не найдены!", kNoticeMs);
        return;
    }
    core::DialogCall call;
    call.texts = tokens.addresses;
    call.texts.emplace_back();
    call.texts.insert(call.texts.end(), tokens.files.begin(), tokens.files.end());
    if (mailer::MailerDialogs().Run(mailer::kFileRequestSelect, call) == kIdOk)
        OpenFileRequests();
}

void OpenFileRequests()
{
    (void)mailer::MailerDialogs().Run(mailer::kFileRequest);
}

}  // namespace reader
