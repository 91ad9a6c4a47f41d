#pragma once
// The reader's process-wide state that the mail operations of this folder work on: the shown area and mail
// (`CurrentArea`), the status byte of each subject-list row, the multimedia switches, and the port through
// which they reach the main window's subject list. The main window owns and writes all of it on the UI thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/msgbase/area_record.h"
#include "core/msgbase/mail_header.h"

namespace core {

struct CurrentAreaState
{
    int area_index = 0;      // 0 is NETMAIL
    int area_handle = 0;     // as the area database gave it
    AreaRecord area;         // copy of the area's record
    MailHeader header;       // copy of the shown mail's header
    int header_number = -1;  // its position in the ".hdr" file
    bool mail_shown = false;
};
CurrentAreaState& CurrentArea();

// One byte per subject-list row (rows 0 to 32766): the status letter, bit 0x80 the user mark.
class SubjectRowStates
{
public:
    static constexpr int kRows = 32767;
    static constexpr std::uint8_t kMarkBit = 0x80;

    void Clear() { m_rows.fill(' '); }
    std::uint8_t Get(int row) const { return Valid(row) ? m_rows[static_cast<std::size_t>(row)] : 0; }
    // The letter of the row; its mark bit stays.
    void SetLetter(int row, char letter);
    // Sets or clears the mark bit; rows past the table are ignored. Returns the row.
    int SetMark(int row, bool on);

private:
    static bool Valid(int row) { return row >= 0 && row < kRows; }
    std::array<std::uint8_t, kRows> m_rows{};
};
SubjectRowStates& SubjectRows();

// `Multimedia` switches of the reader's preferences.
struct MultimediaSwitches
{
    bool play_sounds = true;
    bool show_pictures = true;
    bool warn_missing_picture = true;
};
MultimediaSwitches& Multimedia();

// What the main window's subject list offers to the mail operations.
class SubjectListPort
{
public:
    virtual ~SubjectListPort() = default;
    virtual std::vector<int> SelectedRows() const = 0;  // in list order
    virtual int CurrentRow() const = 0;                 // -1 when there is none
    virtual int HeaderNumberOfRow(int row) const = 0;   // TAB field 5 of the row's line; -1 when none
    virtual void RefreshSelection() = 0;
    virtual void SelectRowAndShowMail(int row) = 0;
    virtual void RedrawSideList() = 0;
    virtual void FocusMainWindow() = 0;
    virtual void SetAreaCaption(const std::string& text) = 0;
};
// Set by the main window when it opens; null before.
void SetSubjectListPort(SubjectListPort* port);
SubjectListPort* GetSubjectListPort();

}  // namespace core
