#pragma once
// CUuEncoder: turns a file into uuencoded lines for the editor, one line at a time: an information block that
// ends in the "begin" line, data lines of up to 45 bytes, the line for zero bytes, "end". The file is read as
// the lines are asked for, so a large file is never held whole. A file that needs more sections of
// `MaxUueLines` lines than a posting may have is refused.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/common_dialogs.h"
#include "platform/win/file.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

// Results of EncodeLine.
inline constexpr std::uint32_t kUuLine = 0;          // a line was produced
inline constexpr std::uint32_t kUuEncodeFailed = 1;  // reading or closing the file failed
inline constexpr std::uint32_t kUuEndLine = 2;       // the "end" line was produced
inline constexpr std::uint32_t kUuBufferSmall = 4;
inline constexpr std::uint32_t kUuAlreadyDone = 999;
inline constexpr std::uint32_t kUuEncodeCancelled = 0x99992222;  // no file chosen, or out of memory
inline constexpr std::uint32_t kUuTooManySections = 0x99993333;  // more sections than kMaxUuSections
inline constexpr std::uint32_t kUuCannotOpen = 0x99994444;

inline constexpr int kMaxUuSections = 99;
inline constexpr std::size_t kUuBytesPerLine = 45;

// One data line of 0 to 45 bytes: the length character, then four characters per three bytes; every 6-bit
// value v is written as v + 32, the zero as the grave accent.
std::string EncodeUuDataLine(std::string_view bytes);

// The name the "begin" line gives a file: its base name with every blank made '_'.
std::string UuBeginName(std::string_view path);

// What the information block tells of the file.
struct UuFileFacts
{
    std::string name;  // as UuBeginName gives it
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::time_t now = 0;
    int lines_per_section = 340;
};
int UuSectionCount(std::uint64_t size, int lines_per_section);
// The block in front of the data, lines ended by CR LF, ending in "begin 644 <name>" without a line end.
std::string UuInformationBlock(const UuFileFacts& facts);

class CUuEncoder
{
public:
    enum class State {
        ChooseFile,  // the next call asks for the file and gives the information block
        Data,        // data lines
        EndDue,      // the "end" line comes next
        Finished,    // every further call answers kUuAlreadyDone
    };
    // Asks for the file in place of the open dialog (tests); nullopt is Cancel.
    using FileChooser = std::function<std::optional<std::string>(const platform::ui::FileDialogRequest&)>;

    explicit CUuEncoder(platform::ui::Dialog* owner = nullptr);

    // The next line into out, which may take at most capacity characters with the terminating zero.
    std::uint32_t EncodeLine(std::string& out, std::size_t capacity);

    State CurrentState() const { return m_state; }
    bool MultiPart() const { return m_multi_part; }
    int LinesPerSection() const { return m_lines_per_section; }
    // The name the "begin" line gives, once the file is chosen.
    const std::string& BeginName() const { return m_begin_name; }
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // The time the information block gives as the encoding time (tests); 0: now.
    void SetClock(std::time_t now) { m_now = now; }

private:
    std::uint32_t Begin(std::string& out, std::size_t capacity);
    std::uint32_t Data(std::string& out, std::size_t capacity);
    std::uint32_t Stop(std::uint32_t result);

    FileChooser m_chooser;
    State m_state = State::ChooseFile;
    platform::win::File m_file;
    std::string m_path;
    std::string m_begin_name;
    int m_lines_per_section = 340;
    bool m_multi_part = false;
    std::time_t m_now = 0;
};

}  // namespace reader
