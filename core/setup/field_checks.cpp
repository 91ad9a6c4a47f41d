#include "core/setup/field_checks.h"

#include "core/setup/setup_texts.h"
#include "core/text/text_trim.h"
#include "platform/ui/dialog.h"

namespace core {

FieldCheck CheckFieldText(std::string_view text, bool may_be_empty)
{
    std::string trimmed(text);
    TrimString(trimmed);
    if (trimmed.empty() && !may_be_empty)
        return FieldCheck::Empty;
    // Either would split the field in two and shift every field behind it.
    if (text.find_first_of(";\t") != std::string_view::npos)
        return FieldCheck::Separator;
    return FieldCheck::Ok;
}

bool RequireField(platform::ui::Dialog& dialog, int control_id, std::string_view field_name, bool may_be_empty)
{
    switch (CheckFieldText(dialog.Text(control_id), may_be_empty)) {
    case FieldCheck::Ok: return true;
    case FieldCheck::Empty: ShowPlainBox(FillFieldText(field_name)); break;
    case FieldCheck::Separator: ShowPlainBox(NoSemicolonText()); break;
    }
    dialog.SetFocus(control_id);
    return false;
}

}  // namespace core
