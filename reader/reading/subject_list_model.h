#pragma once
// The lines of the subject list of the shown area, built from its headers: flat in file order through the
// display filter, or structured as reply threads; with each line its header number, its status letter (in the
// row table the mail operations share), the reading positions and the lines of the remembered mails.
// A line holds TAB fields: 0 empty (structured) or one blank (flat), 1 the sender (with one '#' per reply level
// in the structured form), 2 the recipient, 3 the subject, 4 "n, s" (the running number and "%5.1fK" of the
// text size), 5 the header number; it is ANSI text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/config_list.h"
#include "core/msgbase/mail_header.h"
#include "reader/reading/display_filter.h"

namespace reader {

// A fill gives status letters to this many lines at most; the lines past them show none.
inline constexpr int kLetteredLines = 32766;

// One subject line (converted from OEM to ANSI).
std::string FormatSubjectLine(const core::MailHeader& header, int number, int header_number, int depth_marks,
                              bool structured);

struct FillOptions
{
    bool structured = false;                // `StructDisplay`
    int last_mails = 0;                     // only the last N mails; 0 for all
    const DisplayFilter* filter = nullptr;  // flat lists only; null shows every mail
    FilterContext filter_context;           // hide_deleted applies to both forms
    int max_depth_marks = 0x7FFFFFFF;       // most '#' marks of a line
    std::array<int, 2> remembered{-1, -1};  // header numbers whose lines are looked for
};

class SubjectListModel
{
public:
    void Clear();
    // Builds the lines from all headers of an area (total: the area's header count).
    void Fill(std::vector<core::MailHeader> headers, const FillOptions& options);

    int Count() const { return m_lines.GetCount(); }
    const core::CConfigList& Lines() const { return m_lines; }
    const std::string& Line(int row) const;
    int HeaderNumber(int row) const;           // -1 outside the list
    int RowOfHeader(int header_number) const;  // -1 when no line has it
    int FirstUnreadRow() const { return m_first_unread; }
    int LastReadRow() const { return m_last_read; }
    int RememberedRow(int slot) const { return m_remembered_rows[static_cast<std::size_t>(slot)]; }
    int HiddenDeleted() const { return m_hidden_deleted; }

private:
    void Add(const core::MailHeader& header, int header_number, int depth, const FillOptions& options);

    core::CConfigList m_lines;
    std::vector<std::int32_t> m_header_numbers;
    int m_first_unread = -1;
    int m_last_read = -1;
    std::array<int, 2> m_remembered_rows{-1, -1};
    int m_hidden_deleted = 0;
};

}  // namespace reader
