#include "core/ui_helpers/list_helpers.h"

#include "core/config/config_list.h"
#include "core/config/tab_fields.h"
#include "core/lang/ui_language.h"
#include "platform/ui/list_view.h"
#include "platform/win/file_system.h"
#include "platform/win/text_file.h"

namespace core {

namespace {

constexpr std::size_t kListFileLineMax = 998;

void FillRow(platform::ui::ListView& list, int row, std::string_view tab_line, int first_column)
{
    std::string field;
    for (int c = first_column; c < list.ColumnCount(); ++c) {
        GetField(tab_line, c, field);
        list.SetItemText(row, c, field);
    }
}

}  // namespace

int InsertListColumns(platform::ui::ListView& list, const ListColumn* columns, int count)
{
    list.SetExtendedStyle(true, false);
    for (int i = 0; i < count; ++i)
        list.InsertColumn(i, columns[i].title ? columns[i].title : "", columns[i].width);
    return count;
}

void SetListHeaderTexts(platform::ui::ListView& list, std::span<const char* const> titles)
{
    const std::size_t pick = UiLanguage() == kLangRussian ? 1 : 0;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        const std::size_t at = 2 * static_cast<std::size_t>(c) + pick;
        if (at < titles.size() && titles[at])
            list.SetColumnTitle(c, titles[at]);
    }
}

void SelectListItem(platform::ui::ListView& list, int row)
{
    if (row < 0 || row >= list.Count())
        return;
    list.SetSelected(row, true);
    list.SetFocused(row);
    list.EnsureVisible(row);
}

void FocusListItem(platform::ui::ListView& list, int row)
{
    if (row < 0 || row >= list.Count())
        return;
    list.SetFocused(row);
    list.SetSelected(row, false);
}

void AppendListRow(platform::ui::ListView& list, std::string_view tab_line)
{
    const int row = list.InsertItem(list.Count(), GetLineTag(tab_line));
    if (row >= 0)
        FillRow(list, row, tab_line, 1);
}

void SetListRow(platform::ui::ListView& list, int row, std::string_view tab_line)
{
    if (row < 0 || row >= list.Count())
        return;
    FillRow(list, row, tab_line, 0);
}

void GetListRow(const platform::ui::ListView& list, int row, std::string& out)
{
    out.clear();
    if (row < 0 || row >= list.Count())
        return;
    for (int c = 0; c < list.ColumnCount(); ++c)
        out.append(list.ItemText(row, c)).append("\t");
}

int GetSelectedListItem(const platform::ui::ListView& list)
{
    return list.NextSelected(-1);
}

void SaveListCtrlFile(const platform::ui::ListView& list, const std::string& path, int conversion, char separator)
{
    std::string bytes;
    for (int row = 0; row < list.Count(); ++row) {
        std::string line;
        for (int c = 0; c < list.ColumnCount(); ++c)
            line.append(list.ItemText(row, c)).push_back(separator);
        ConvertByFlag(line, conversion);
        bytes.append(line).push_back('\n');
    }
    (void)platform::win::WriteFileAtomically(path, bytes, false);
}

int LoadListCtrlFile(platform::ui::ListView& list, const std::string& path, int conversion, char separator)
{
    list.DeleteAllItems();
    platform::win::TextReader reader;
    if (reader.Open(path) != platform::win::FileError::None)
        return 0;
    std::string line;
    while (reader.ReadLine(line, kListFileLineMax)) {
        ConvertByFlag(line, conversion);
        for (char& c : line) {
            if (c == separator)
                c = '\t';
        }
        AppendListRow(list, line);
    }
    return 1;
}

}  // namespace core
