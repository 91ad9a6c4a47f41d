#include "reader/uu/uu_decoder.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/lang/ui_language.h"
#include "platform/win/code_page.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace reader {

namespace {

namespace pw = platform::win;

constexpr std::string_view kBegin = "begin ";
constexpr std::string_view kEnd = "end";
constexpr std::size_t kFlushBytes = 64 * 1024;
constexpr int kTemporaryTries = 100;

bool IsWhite(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A character of a data group: '!' to the grave accent. The blank, which old encoders wrote for zero, is refused
// here: mail lines such as "SEEN-BY: 5020/1 5020/2" hold only characters of that range and blanks, and would
// otherwise decode as data between the sections of a multipart posting.
bool IsGroupChar(std::string_view line, std::size_t at)
{
    if (at >= line.size())
        return false;
    const auto c = static_cast<unsigned char>(line[at]);
    return c >= 0x21 && c <= 0x60;
}

unsigned Sextet(std::string_view line, std::size_t at)
{
    return at < line.size() ? (static_cast<unsigned char>(line[at]) - 32u) & 63u : 0u;
}

// A line refused as data but just as long as a data line of the count its first character gives: a data line
// with characters out of range (blanks for zero from an old encoder), which leaves a hole in the file.
bool LooksLikeDataLine(std::string_view line)
{
    while (!line.empty() && IsWhite(line.back()) && line.back() != ' ')
        line.remove_suffix(1);
    if (line.empty() || IsWhite(line[0]))
        return false;
    const std::size_t count = Sextet(line, 0);
    if (count == 0)
        return false;
    const std::size_t length = 1 + 4 * ((count + 2) / 3);
    return line.size() == length || line.size() == length + 1;
}

}  // namespace

bool ParseBeginLine(std::string_view line, unsigned& mode, std::string& name)
{
    if (!line.starts_with("begin"))
        return false;
    std::size_t p = 5;
    while (p < line.size() && IsWhite(line[p]))
        ++p;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        ++p;
    const std::size_t digits = p;
    unsigned value = 0;
    for (; p < line.size() && line[p] >= '0' && line[p] <= '7'; ++p)
        value = value * 8 + static_cast<unsigned>(line[p] - '0');
    if (p == digits)
        return false;
    while (p < line.size() && IsWhite(line[p]))
        ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != '\0' && !IsWhite(line[p]))
        ++p;
    if (p == start)
        return false;
    mode = value & 07777;
    name.assign(line.substr(start, std::min(p - start, kMaxUuFileName)));
    return true;
}

std::string OfferedFileName(std::string_view received_name)
{
    received_name = received_name.substr(0, received_name.find('\0'));
    std::size_t cut = 0;
    for (std::size_t i = 0; i < received_name.size(); ++i) {
        if (pw::IsPathSeparator(received_name[i]))
            cut = i + 1;
    }
    const std::string_view leaf = received_name.substr(cut);
    if (leaf == "." || leaf == "..")
        return {};
    return std::string(leaf);
}

UuDataLine DecodeUuDataLine(std::string_view line, std::string& out)
{
    if (line.empty() || IsWhite(line[0]))
        return UuDataLine::Skipped;
    const std::size_t count = Sextet(line, 0);
    if (count == 0)
        return UuDataLine::Zero;
    // Every group must be in range; of the last group only the characters that still carry a byte.
    for (std::size_t done = 0, at = 1; done < count; done += 3, at += 4) {
        const std::size_t left = count - done;
        if (!IsGroupChar(line, at) || !IsGroupChar(line, at + 1) || (left >= 2 && !IsGroupChar(line, at + 2)) ||
            (left >= 3 && !IsGroupChar(line, at + 3)))
            return UuDataLine::Skipped;
    }
    for (std::size_t done = 0, at = 1; done < count; done += 3, at += 4) {
        const unsigned a = Sextet(line, at), b = Sextet(line, at + 1), c = Sextet(line, at + 2),
                       d = Sextet(line, at + 3);
        const std::size_t left = count - done;
        out += static_cast<char>((a << 2 | b >> 4) & 0xFF);
        if (left >= 2)
            out += static_cast<char>((b << 4 | c >> 2) & 0xFF);
        if (left >= 3)
            out += static_cast<char>((c << 6 | d) & 0xFF);
    }
    return UuDataLine::Bytes;
}

CUuDecoder::CUuDecoder(platform::ui::Dialog* owner)
    : m_chooser([owner](const platform::ui::FileDialogRequest& request) {
          return platform::ui::RunFileDialog(request, owner);
      })
{
}

CUuDecoder::~CUuDecoder()
{
    Discard();
}

int CUuDecoder::DecodeLine(std::string_view line)
{
    switch (m_state) {
    case State::WaitBegin: return OnBegin(line);
    case State::Data: return OnData(line);
    case State::ExpectEnd:
        m_state = State::Finished;
        return line.starts_with(kEnd) && !m_hole ? core::kUuFinished : core::kUuFailed;
    case State::Finished: break;
    }
    return core::kUuFinished;
}

void CUuDecoder::Reset()
{
    Discard();
    m_state = State::WaitBegin;
    m_mode = 0;
    m_file_name.clear();
    m_target.clear();
    m_hole = false;
}

int CUuDecoder::OnBegin(std::string_view line)
{
    unsigned mode = 0;
    std::string name;
    if (!line.starts_with(kBegin) || !ParseBeginLine(line, mode, name))
        return core::kUuGoOn;
    m_mode = mode;
    m_file_name = pw::OemToAnsi(name);

    platform::ui::FileDialogRequest request;
    request.save = true;
    request.title = core::LangText2("UUDECODE To", "UU-декодирование файла");
    request.filter = core::LangText2("All Files (*.*)|*.*||", "Все файлы (*.*)|*.*||");
    request.file_name = pw::ToSystemText(OfferedFileName(m_file_name));
    request.overwrite_prompt = true;
    const std::optional<std::string> chosen = m_chooser(request);
    if (!chosen || chosen->empty()) {
        m_state = State::Finished;
        return core::kUuCancelled;
    }
    m_target = pw::FromSystemName(*chosen);

    pw::OpenMode create;
    create.access = pw::FileAccess::Write;
    create.disposition = pw::FileDisposition::CreateNew;
    for (int n = 0; n < kTemporaryTries && !m_file.IsOpen(); ++n) {
        const std::string temporary = m_target + ".uu~" + std::to_string(n);
        if (m_file.Open(temporary, create) == pw::FileError::None)
            m_temporary = temporary;
        else if (!pw::PathExists(temporary))
            break;  // not a name taken by an earlier run: the folder refuses the file
    }
    if (!m_file.IsOpen()) {
        m_state = State::Finished;
        return core::kUuFailed;
    }
    m_state = State::Data;
    return core::kUuGoOn;
}

int CUuDecoder::OnData(std::string_view line)
{
    if (line.starts_with(kEnd) && (line.size() == kEnd.size() || IsWhite(line[kEnd.size()]))) {
        // "end" without the line for zero bytes (an old encoder's blank one was passed over): what was decoded
        // is kept, but the decode did not end cleanly.
        if (!Publish())
            return Fail();
        m_state = State::Finished;
        return core::kUuFailed;
    }
    switch (DecodeUuDataLine(line, m_pending)) {
    case UuDataLine::Skipped:
        if (LooksLikeDataLine(line))
            m_hole = true;
        return core::kUuGoOn;
    case UuDataLine::Zero:
        if (!Publish())
            return Fail();
        m_state = State::ExpectEnd;
        return core::kUuGoOn;
    case UuDataLine::Bytes: break;
    }
    if (m_pending.size() >= kFlushBytes && !Flush())
        return Fail();
    return core::kUuGoOn;
}

bool CUuDecoder::Flush()
{
    const bool written = m_file.Write(m_pending) == pw::FileError::None;
    m_pending.clear();
    return written;
}

// The complete file takes the chosen name; an existing file of that name (the user agreed to replace it) stays
// as it was until then.
bool CUuDecoder::Publish()
{
    if (!Flush() || m_file.Sync() != pw::FileError::None)
        return false;
    m_file.Close();
    if (pw::RenameFile(m_temporary, m_target, pw::RenameMode::ReplaceExisting) != pw::FileError::None)
        return false;
    m_temporary.clear();
    return true;
}

void CUuDecoder::Discard()
{
    m_file.Close();
    m_pending.clear();
    if (!m_temporary.empty())
        (void)pw::DeleteFile(m_temporary);
    m_temporary.clear();
}

int CUuDecoder::Fail()
{
    Discard();
    m_state = State::Finished;
    return core::kUuFailed;
}

void InstallUuDecoder(platform::ui::Dialog* owner)
{
    core::SetUuDecoderMaker([owner] { return std::make_unique<CUuDecoder>(owner); });
}

}  // namespace reader
