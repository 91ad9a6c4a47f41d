#pragma once
// CUuDecoder: turns the uuencoded lines of mails back into a file, one line at a time, so that a whole mail text
// (or several mails joined) can be fed to it. Classic uuencoding: "begin <octal mode> <name>", data lines whose
// first character gives the byte count, a line for zero bytes, "end". The file is written under a temporary
// name beside the one the user chose and takes that name only when it is complete.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/mail/uu_collection.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/file.h"

namespace platform::ui {
class Dialog;
}

namespace reader {

// The longest name a "begin" line gives (a buffer of 260 with its NUL); a longer one is cut.
constexpr std::size_t kMaxUuFileName = 259;

// Reads "begin %o %s": the mode and the name up to the next white space. False when the line does not read so.
bool ParseBeginLine(std::string_view line, unsigned& mode, std::string& name);

// The name offered in the save dialog for a name from a "begin" line: its last component only, so that the file
// stays in the folder the user looks at; empty for a name that is no file name ("..", "dir/").
std::string OfferedFileName(std::string_view received_name);

enum class UuDataLine {
    Skipped,  // no data line: empty, beginning with white space, or with a character out of range
    Zero,     // the line for zero bytes, which ends the data
    Bytes,    // decoded bytes
};
// Decodes one data line, appending its bytes to out.
UuDataLine DecodeUuDataLine(std::string_view line, std::string& out);

class CUuDecoder final : public core::UuLineDecoder
{
public:
    enum class State {
        WaitBegin,  // lines are skipped until a "begin" line names the file
        Data,       // data lines are decoded into the output file
        ExpectEnd,  // the zero-length line closed the file; "end" must follow
        Finished,   // every further line answers kUuFinished
    };

    // Asks for the target file in place of the save dialog (tests); nullopt is Cancel.
    using FileChooser = std::function<std::optional<std::string>(const platform::ui::FileDialogRequest&)>;

    // The owner is the window the save dialog belongs to (the main window).
    explicit CUuDecoder(platform::ui::Dialog* owner = nullptr);
    ~CUuDecoder() override;
    CUuDecoder(const CUuDecoder&) = delete;
    CUuDecoder& operator=(const CUuDecoder&) = delete;

    // 0 go on, 1 failed, 2 finished, 3 cancelled by the user.
    int DecodeLine(std::string_view line) override;
    // Drops an unfinished output file and waits for a "begin" line again.
    void Reset() override;

    State CurrentState() const { return m_state; }
    unsigned Mode() const { return m_mode; }
    const std::string& FileName() const { return m_file_name; }  // ANSI, as the "begin" line gave it
    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

private:
    int OnBegin(std::string_view line);
    int OnData(std::string_view line);
    bool Flush();
    bool Publish();
    void Discard();
    int Fail();

    FileChooser m_chooser;
    State m_state = State::WaitBegin;
    unsigned m_mode = 0;
    std::string m_file_name;
    std::string m_target;     // the path the user chose
    std::string m_temporary;  // where the bytes go until the file is complete
    platform::win::File m_file;
    std::string m_pending;  // decoded bytes not yet written
    bool m_hole = false;    // a data line was refused: the file is written, but the decode reports an error
};

// Makes the core's collection decoders use CUuDecoder with the window as owner.
void InstallUuDecoder(platform::ui::Dialog* owner);

}  // namespace reader
