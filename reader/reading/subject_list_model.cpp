#include "reader/reading/subject_list_model.h"

#include <algorithm>
#include <cstdio>

#include "core/mail/mail_display.h"
#include "core/mail/reader_state.h"
#include "platform/win/code_page.h"
#include "reader/reading/thread_tree.h"

namespace reader {

std::string FormatSubjectLine(const core::MailHeader& h, int number, int header_number, int depth_marks,
                              bool structured)
{
    char size[32];
    std::snprintf(size, sizeof size, "%5.1fK", static_cast<double>(h.text_length) / 1024.0);
    std::string line = structured ? '\t' + std::string(static_cast<std::size_t>(depth_marks), '#') : std::string(" \t");
    line += h.from.Get();
    line += '\t';
    line += h.to.Get();
    line += '\t';
    line += h.subject.Get();
    line += '\t';
    line += std::to_string(number) + ", " + size;
    line += '\t';
    line += std::to_string(header_number);
    line += '\t';
    return platform::win::OemToAnsi(line);
}

void SubjectListModel::Clear()
{
    m_lines.RemoveAll();
    m_header_numbers.clear();
    m_first_unread = m_last_read = -1;
    m_remembered_rows = {-1, -1};
    m_hidden_deleted = 0;
    core::SubjectRows().Clear();
}

const std::string& SubjectListModel::Line(int row) const
{
    static const std::string empty;
    return row >= 0 && row < Count() ? m_lines.Items()[static_cast<std::size_t>(row)] : empty;
}

int SubjectListModel::HeaderNumber(int row) const
{
    return row >= 0 && row < static_cast<int>(m_header_numbers.size()) ? m_header_numbers[static_cast<std::size_t>(row)]
                                                                       : -1;
}

int SubjectListModel::RowOfHeader(int header_number) const
{
    if (header_number < 0)
        return -1;
    const auto it = std::find(m_header_numbers.begin(), m_header_numbers.end(), header_number);
    return it == m_header_numbers.end() ? -1 : static_cast<int>(it - m_header_numbers.begin());
}

void SubjectListModel::Add(const core::MailHeader& h, int header_number, int depth, const FillOptions& options)
{
    const int row = Count();
    const int marks = std::min(depth, options.max_depth_marks);
    m_lines.AddTail(FormatSubjectLine(h, row + 1, header_number, marks, options.structured));
    m_header_numbers.push_back(header_number);
    if (row < kLetteredLines) {
        core::SubjectRows().SetLetter(row, static_cast<char>(core::MailStatusLetter(h.status) & 0xFF));
        core::SubjectRows().SetMark(row, (h.status & core::kMailUserMark) != 0);
    }
    if (h.status & core::kMailRead)
        m_last_read = row;
    else if (m_first_unread < 0)
        m_first_unread = row;
    for (std::size_t slot = 0; slot < 2; ++slot) {
        if (options.remembered[slot] >= 0 && options.remembered[slot] == header_number)
            m_remembered_rows[slot] = row;
    }
}

void SubjectListModel::Fill(std::vector<core::MailHeader> headers, const FillOptions& options)
{
    Clear();
    const int total = static_cast<int>(headers.size());
    const int first_kept = options.last_mails > 0 ? std::max(0, total - options.last_mails) : 0;
    if (!options.structured) {
        m_header_numbers.reserve(static_cast<std::size_t>(total - first_kept));
        for (int n = first_kept; n < total; ++n) {
            const core::MailHeader& h = headers[static_cast<std::size_t>(n)];
            if (options.filter && !PassesDisplayFilter(*options.filter, h, options.filter_context))
                continue;
            if (!options.filter && options.filter_context.hide_deleted && (h.status & core::kMailDeleted))
                continue;
            Add(h, n, 0, options);
        }
        return;
    }
    // The thread tree over the kept mails; their header numbers go with them.
    std::vector<core::MailHeader> kept;
    std::vector<int> numbers;
    kept.reserve(static_cast<std::size_t>(total - first_kept));
    for (int n = first_kept; n < total; ++n) {
        const core::MailHeader& h = headers[static_cast<std::size_t>(n)];
        if (options.filter_context.hide_deleted && (h.status & core::kMailDeleted)) {
            ++m_hidden_deleted;
            continue;
        }
        kept.push_back(h);
        numbers.push_back(n);
    }
    headers.clear();
    headers.shrink_to_fit();
    const std::vector<ThreadLine> order = BuildThreadOrder(kept);
    m_header_numbers.reserve(order.size());
    for (const ThreadLine& line : order)
        Add(kept[line.mail], numbers[line.mail], line.depth, options);
}

}  // namespace reader
