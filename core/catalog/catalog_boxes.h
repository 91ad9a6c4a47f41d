#pragma once
// The catalog's message boxes: the reporter that the application installs at start-up. A keyed message takes its
// text from the catalog in the UI language and its box from the key's prefix (box_kind.h); while the remote
// monitor listens it is asked there, else it is shown in a task-modal box.

#include <span>
#include <string>
#include <string_view>

#include "core/catalog/catalog_format.h"
#include "core/catalog/message_reporter.h"

namespace core {

// The catalog's boxes, one for the run: the application installs them with SetMessageReporter at start-up.
MessageReporter& CatalogBoxes();

// The text of a catalog key with its arguments, as the box would show it; false when the key is missing
// (after the catalog's error box).
bool BuildMessageText(std::string_view key, std::span<const CatalogArg> args, std::string& full_key, std::string& text);

// Forgets that "E_WRONGNODEL" was shown in this run (tests).
void ResetWrongNodelistNotice();

}  // namespace core
