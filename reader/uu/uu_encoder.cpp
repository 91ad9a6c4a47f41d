#include "reader/uu/uu_encoder.h"

#include <algorithm>
#include <cstdio>

#include "core/lang/fido_date.h"
#include "core/lang/ui_language.h"
#include "core/settings/settings_loaders.h"
#include "platform/win/clock.h"
#include "platform/win/file_system.h"
#include "platform/win/path_names.h"

namespace reader {

namespace {

namespace pw = platform::win;

constexpr char kZero = '`';
constexpr std::size_t kMinimumBlockBuffer = 401;
constexpr std::size_t kEndCapacity = 4;

char UuChar(unsigned value)
{
    value &= 63u;
    return value == 0 ? kZero : static_cast<char>(value + 32);
}

}  // namespace

std::string EncodeUuDataLine(std::string_view bytes)
{
    std::string line(1, UuChar(static_cast<unsigned>(bytes.size())));
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const auto byte = [&](std::size_t i) {
            return at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0u;
        };
        const unsigned a = byte(0), b = byte(1), c = byte(2);
        line += UuChar(a >> 2);
        line += UuChar((a << 4) | (b >> 4));
        line += UuChar((b << 2) | (c >> 6));
        line += UuChar(c);
    }
    return line;
}

std::string UuBeginName(std::string_view path)
{
    std::size_t cut = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (pw::IsPathSeparator(path[i]))
            cut = i + 1;
    std::string name(path.substr(cut));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

int UuSectionCount(std::uint64_t size, int lines_per_section)
{
    const std::uint64_t per = static_cast<std::uint64_t>(std::max(1, lines_per_section)) * kUuBytesPerLine;
    return static_cast<int>(std::min<std::uint64_t>((size + per - 1) / per, 1u << 30));
}

std::string UuInformationBlock(const UuFileFacts& f)
{
    const std::uint64_t kb = (f.size + 1023) / 1024;
    const int sections = std::max(1, UuSectionCount(f.size, f.lines_per_section));
    const auto line = [](const char* format, auto... args) {
        char text[600];
        std::snprintf(text, sizeof text, format, args...);
        return std::string(text) + "\r\n";
    };
    const char* name = f.name.c_str();
    std::string block;
    block += line("            source file name : %.260s", name);
    block += line("               original size : %llu (%llu kb)", static_cast<unsigned long long>(f.size),
                  static_cast<unsigned long long>(kb));
    block += line("                  created on : %s", core::FormatFidoDate(f.modified).c_str());
    block += line("                  encoded on : %s", core::FormatFidoDate(f.now).c_str());
    block += line("    approximate encoded size : %llu kb", static_cast<unsigned long long>(kb * 4 / 3));
    block += line("          number of sections : %d", sections);
    block += line("           lines per section : %d", f.lines_per_section);
    block += "\r\n";
    block += line("section 1 of %d of file %.260s   -=< Vesk-uuencoder >=-", sections, name);
    block += "\r\n";
    char begin[300];
    std::snprintf(begin, sizeof begin, "begin 644 %.260s", name);
    return block + begin;
}

CUuEncoder::CUuEncoder(platform::ui::Dialog* owner)
    : m_chooser([owner](const platform::ui::FileDialogRequest& request) {
          return platform::ui::RunFileDialog(request, owner);
      })
{
}

std::uint32_t CUuEncoder::EncodeLine(std::string& out, std::size_t capacity)
{
    out.clear();
    switch (m_state) {
    case State::ChooseFile: return Begin(out, capacity);
    case State::Data: return Data(out, capacity);
    case State::EndDue:
        if (capacity < kEndCapacity)
            return kUuBufferSmall;
        out = "end";
        m_state = State::Finished;
        return kUuEndLine;
    case State::Finished: break;
    }
    return kUuAlreadyDone;
}

std::uint32_t CUuEncoder::Begin(std::string& out, std::size_t capacity)
{
    platform::ui::FileDialogRequest request;
    request.title = core::LangText2("UUENCODE From", "UU-кодирование файла");
    request.filter = core::LangText2("All Files (*.*)|*.*||", "Все файлы (*.*)|*.*||");
    const std::optional<std::string> chosen = m_chooser(request);
    if (!chosen || chosen->empty())
        return Stop(kUuEncodeCancelled);
    m_path = pw::FromSystemName(*chosen);
    m_lines_per_section = core::CurrentEditorSettings().max_uue_lines;

    pw::FileInfo info;
    if (pw::GetFileInfo(m_path, info) != pw::FileError::None || info.is_directory)
        return Stop(kUuCannotOpen);
    if (UuSectionCount(info.size, m_lines_per_section) > kMaxUuSections)
        return Stop(kUuTooManySections);
    m_multi_part = info.size > static_cast<std::uint64_t>(m_lines_per_section) * kUuBytesPerLine;
    if (capacity < kMinimumBlockBuffer)
        return Stop(kUuBufferSmall);
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Read;
    if (m_file.Open(m_path, mode) != pw::FileError::None)
        return Stop(kUuCannotOpen);

    m_begin_name = UuBeginName(m_path);
    UuFileFacts facts;
    facts.name = m_begin_name;
    facts.size = info.size;
    facts.modified = info.modified;
    facts.now = m_now != 0 ? m_now : pw::NowSeconds();
    facts.lines_per_section = m_lines_per_section;
    out = UuInformationBlock(facts);
    m_state = State::Data;
    return kUuLine;
}

std::uint32_t CUuEncoder::Data(std::string& out, std::size_t capacity)
{
    char bytes[kUuBytesPerLine];
    std::size_t count = 0;
    while (count < kUuBytesPerLine) {
        std::size_t done = 0;
        if (m_file.Read(bytes + count, kUuBytesPerLine - count, done) != pw::FileError::None)
            return Stop(kUuEncodeFailed);
        if (done == 0)
            break;
        count += done;
    }
    if (capacity < 4 * ((count + 2) / 3) + 2) {
        m_file.Close();
        return Stop(kUuBufferSmall);
    }
    out = EncodeUuDataLine(std::string_view(bytes, count));
    if (count == 0) {
        m_file.Close();
        m_state = State::EndDue;
    }
    return kUuLine;
}

std::uint32_t CUuEncoder::Stop(std::uint32_t result)
{
    m_file.Close();
    m_state = State::Finished;
    return result;
}

}  // namespace reader
