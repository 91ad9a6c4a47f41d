#include "platform/ui/template_registry.h"

namespace platform::ui {

namespace {

// Made on first use: registrations run during static initialisation, in no fixed order.
std::vector<RegisteredTemplate>& Registry()
{
    static std::vector<RegisteredTemplate> registry;
    return registry;
}

}  // namespace

TemplateRegistration::TemplateRegistration(const DialogTemplate& (*get)(), std::span<const int> translated_ids,
                                           const char* source_file)
{
    Registry().push_back({get, translated_ids, source_file});
}

const std::vector<RegisteredTemplate>& RegisteredTemplates()
{
    return Registry();
}

}  // namespace platform::ui
