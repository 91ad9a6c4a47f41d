#pragma once
// Every dialog template of the program, registered beside the dialog that runs it together with the controls
// whose texts the language table translates, in the table's order: so that checks over all windows (do the
// texts of every language fit their controls?) find each one, also those added later.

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
    // source_file is the file of the registration (the compiler's built-in, which clang 14 with this standard
    // library has where it has no std::source_location).
    explicit TemplateRegistration(const DialogTemplate& (*get)(), std::span<const int> translated_ids = {},
                                  const char* source_file = __builtin_FILE());
};

// In the order they were registered.
const std::vector<RegisteredTemplate>& RegisteredTemplates();

}  // namespace platform::ui
