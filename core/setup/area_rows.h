#pragma once
// The rows of the area dialog: one per area, in list order, with the fields the dialog edits. The dialog and
// the multiple-change dialog work on these rows; nothing reaches the area list before the area dialog's OK.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/msgbase/area_record.h"

namespace core {

constexpr int kAreaColumns = 14;

struct AreaRow
{
    std::string tag;
    std::string description;
    std::string aka;
    std::string uplink;
    std::string group;
    int creation_age_days = 0;
    int reception_age_days = 0;
    int mail_limit = 0;
    int creation_rule = 0;  // the four switches are 0 or 1
    int reception_rule = 0;
    int mail_limit_rule = 0;
    int carbon_copy = 0;
    int extra_days_unread = 0;
    std::string number;  // the file base name "%08d"; empty for an area not in the list yet
};

// A row of a stored record. Switches read any non-zero value as on (the base tool stores other values).
AreaRow AreaRowFromRecord(const AreaRecord& record);
// The fourteen column texts: tag, description, AKA, uplink, group, creation days, reception days, mail limit,
// the four switches, extra days unread, number.
std::array<std::string, kAreaColumns> AreaRowCells(const AreaRow& row);
// The fields of columns 0-12 into a record (the number and the list's own fields are left alone).
void ApplyAreaRow(const AreaRow& row, AreaRecord& record);

// A row whose tag carries the deletion mark '#'.
bool IsDeletedRow(const AreaRow& row);
// Index of the first row whose tag is exactly the text, or -1.
int FindRowByTag(const std::vector<AreaRow>& rows, std::string_view tag);
// "%08d" of the number in the text (read as "%d" reads it); empty when the text holds no number or one outside
// 0 to 99999999, which would name no eight-digit file pair.
constexpr long long kMaxBaseNumber = 99999999;
std::string FormatBaseNumber(std::string_view text);

// The groups of the rows, each once (compared without regard to case), in order of first appearance, and
// "ALL" at the end.
constexpr const char* kAllGroups = "ALL";
std::vector<std::string> RowGroups(const std::vector<AreaRow>& rows);

// What the multiple-change dialog changes; an item is changed when its flag is set. Numbers are texts as
// typed: "?" stands for the item's default, text that does not read as a number leaves the field alone.
struct MultipleChange
{
    bool uplink = false;
    std::string uplink_value;
    bool aka = false;
    std::string aka_value;
    bool mail_limit_rule = false;
    int mail_limit_rule_value = 0;
    bool mail_limit = false;
    std::string mail_limit_value;
    bool creation_rule = false;
    int creation_rule_value = 0;
    bool creation_days = false;
    std::string creation_days_value;
    bool reception_rule = false;
    int reception_rule_value = 0;
    bool reception_days = false;
    std::string reception_days_value;
    bool extra_days = false;
    std::string extra_days_value;
};
// Applies the change to every row of the group (without regard to case), or to all rows for "ALL".
void ApplyMultipleChange(std::vector<AreaRow>& rows, std::string_view group, const MultipleChange& change);

}  // namespace core
