#include "reader/search/condition_controls.h"

#include "reader/search/search_condition.h"

namespace reader {

FieldControls ControlsForField(const std::string& field)
{
    FieldControls c;
    c.operators = SearchOperatorKeywords(field);
    switch (KindOfSearchField(field)) {
    case SearchFieldKind::LastCall:
        c.operator_enabled = c.not_enabled = c.pattern_enabled = c.case_enabled = false;
        c.clear_not = c.clear_pattern = c.clear_case = true;
        break;
    case SearchFieldKind::Date:
        c.days_pattern = true;
        c.case_enabled = false;
        break;
    case SearchFieldKind::Status:
        c.pattern_enabled = c.case_enabled = false;
        c.clear_pattern = c.clear_case = true;
        break;
    case SearchFieldKind::Text:
    case SearchFieldKind::Unknown: break;
    }
    return c;
}

std::string BuildConditionLine(const ConditionInput& in, std::string& line)
{
    line.clear();
    if (in.field.empty())
        return "E_IINVA";
    const SearchFieldKind kind = KindOfSearchField(in.field);
    if (kind != SearchFieldKind::LastCall) {
        if (in.op.empty())
            return "E_IINVA";
        if (kind != SearchFieldKind::Status && in.pattern.empty())
            return "E_IINVA";
        if (in.pattern == DaysPlaceholder())
            return "E_FDAYSNIC";
    }
    line = in.field + "\t" + (in.negated ? "-" : "") + "\t" + in.op + "\t" + (in.case_sensitive ? "+" : "") + "\t" +
           in.pattern;
    return {};
}

}  // namespace reader
