#pragma once
// The condition controls of the extended search as plain values: what the operator combo and the other controls
// show for a field, and the condition line they make (or the catalog key that refuses it).

#include <string>
#include <vector>

namespace reader {

struct FieldControls
{
    std::vector<std::string> operators;  // the first is selected; empty: the combo is disabled
    bool operator_enabled = true;
    bool not_enabled = true;
    bool pattern_enabled = true;
    bool case_enabled = true;
    bool clear_not = false;
    bool clear_pattern = false;
    bool clear_case = false;
    bool days_pattern = false;  // the pattern is set to "? days" for the user to fill in
};
FieldControls ControlsForField(const std::string& field);

struct ConditionInput
{
    std::string field;  // empty: none selected
    bool negated = false;
    std::string op;  // empty: none selected
    bool case_sensitive = false;
    std::string pattern;
};
// The line "%s\t%s\t%s\t%s\t%s" into line, and "" for a valid one; else the catalog key: "E_FDAYSNIC" for the
// untouched days pattern, "E_IINVA" for anything else missing.
std::string BuildConditionLine(const ConditionInput& input, std::string& line);

}  // namespace reader
