#pragma once
// How messages reach the user: through the reporter that the application installs at start-up (the catalog's
// message boxes, catalog_boxes.h). Without one, a message becomes a line on the error output and answers its
// default button, so libraries, tools and tests run without any window.

#include <span>
#include <string_view>

#include "core/catalog/catalog_format.h"

namespace core {

class MessageReporter
{
public:
    virtual ~MessageReporter() = default;
    // The message of a catalog key with its arguments; the key's prefix says the buttons (box_kind.h). Returns
    // the button pressed, or 0 when nothing was shown.
    virtual int Report(std::string_view key, std::span<const CatalogArg> args) = 0;
    // A text that is not in the catalog, in a box of that caption and style. Returns the button pressed.
    virtual int ReportText(std::string_view text, std::string_view caption, unsigned style) = 0;
};

// Null takes the reporter out again; the caller keeps it alive while it is installed. Any thread may report.
void SetMessageReporter(MessageReporter* reporter);
MessageReporter* CurrentMessageReporter();

// What a message does without a reporter: one line on the error output, and the default button of the box.
int ReportUnshown(std::string_view key, std::span<const CatalogArg> args);
int ReportUnshownText(std::string_view text, std::string_view caption, unsigned style);

}  // namespace core
