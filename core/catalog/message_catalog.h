#pragma once
// The message catalog file "VeskMsg.def" in BasePath: looking a key up in a section, with the catalog's own
// error boxes for a missing file, a missing key and a malformed line.

#include <string>
#include <string_view>

namespace core {

constexpr const char* kCatalogFileName = "VeskMsg.def";

// Path of the catalog file.
std::string CatalogFilePath();

// 1 found: text holds the joined text and key the full key of the line found; 0 not found, after an error box.
int LoadCatalogText(std::string& key, std::string& text, std::string_view section);
// The same lookup without any error box: false when the file, the key or a well-formed line is missing.
bool FindCatalogTextQuietly(std::string_view key, std::string_view section, std::string& text);

}  // namespace core
