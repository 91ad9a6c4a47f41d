#pragma once
// Every dialog template of the program, registered beside the dialog that runs it together with the controls
// whose texts the language table translates, in the table's order: so that checks over all windows (do the
// texts of every language fit their controls?) find each one, also those added later.

#include <source_location>
#include <span>
#include <vector>

#include "platform/ui/dialog_template.h"

namespace platform::ui {

struct RegisteredTemplate
{
    const DialogTemplate& (*get)();
    std::span<const int> translated_ids;
    const char* source_file;  // where it was registered, as the compiler was given the file
};

// A namespace-scope object of this type registers its template when the program starts.
class TemplateRegistration
{
public:
    explicit TemplateRegistration(const DialogTemplate& (*get)(), std::span<const int> translated_ids = {},
                                  std::source_location where = std::source_location::current());
};

// In the order they were registered.
const std::vector<RegisteredTemplate>& RegisteredTemplates();

}  // namespace platform::ui
