#pragma once
// What the search tests share: a mail for the test writer, and the reader as the search windows see it (the
// shown area's rows are the header numbers given, and every call is recorded).

#include <string>
#include <vector>

#include "reader/reading/display_filter.h"
#include "reader/search/search_host.h"
#include "tests/core/msgbase/base_fixture.h"

namespace testsearch {

inline fixture::Mail MailOf(const std::string& from, const std::string& subject, std::uint32_t stamp,
                            std::uint32_t status = 0)
{
    fixture::Mail m;
    m.from = from;
    m.to = "All";
    m.subject = subject;
    m.date = "01 Dec 26  10:00:00";
    m.msgid = stamp;
    m.status = status;
    return m;
}

// The reader as the search sees it: the shown area's rows are the header numbers given.
struct FakeReader : reader::SearchHost
{
    platform::ui::Dialog* Window() override { return nullptr; }
    void FocusMainWindow() override { ++focused; }
    int CurrentAreaIndex() override { return area; }
    int MailRowCount() override { return static_cast<int>(rows.size()); }
    int HeaderNumberOfRow(int row) override { return rows.at(static_cast<std::size_t>(row)); }
    std::vector<int> SelectedMailRows() override { return selected; }
    int CurrentMailRow() override { return caret; }
    void SetSelectedMailRows(const std::vector<int>& r, int at) override
    {
        selected = r;
        if (at >= 0)
            caret = at;
    }
    void SetTopMailRow(int row) override { top = row; }
    void ShowSelectedMail() override { ++shown; }
    void SetTopTextLine(int line) override { text_line = line; }
    bool OpenArea(int index) override
    {
        area = index;
        return true;
    }
    std::string ShownSender() override { return "Ivan Petrov"; }
    std::string ShownRecipient() override { return "All"; }
    std::string ShownSubject() override { return "Re: point setup"; }
    reader::DisplayFilter Filter() override { return filter; }
    void SetFilter(const reader::DisplayFilter& f) override
    {
        filter = f;
        ++filter_set;
    }

    int area = -1;
    std::vector<int> rows;
    std::vector<int> selected;
    int caret = -1;
    int top = -1;
    int shown = 0;
    int focused = 0;
    int text_line = -1;
    reader::DisplayFilter filter = reader::DisplayFilter::Off();
    int filter_set = 0;
};

}  // namespace testsearch
