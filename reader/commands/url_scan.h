#pragma once
// The URL scan of "Start WWW-Browser": the resources that a text names ("http:", "ftp:", "www.", "ftp."), found
// without regard to case and kept as they are written, handed to the browser-start dialog.

#include <string>
#include <string_view>
#include <vector>

namespace reader {

// The text scanned is cut to this many bytes.
inline constexpr std::size_t kUrlScanLimit = 131072;

// The resources of the text in the order found: for each pattern in turn, every word at a hit (up to white
// space, a control byte or one of " < > ` | \), cut at its first ',' and then its first ';', longer than 4
// characters and not listed yet (compared without regard to case). A hit that an "ftp://" or "http://" resource
// holds is passed over.
std::vector<std::string> ScanUrls(std::string_view text);

class MainWindowPort;

// Start WWW-Browser (32918): the selected lines, or else the mail's stored text, scanned into the URL list;
// then the browser-start dialog.
void StartBrowser(MainWindowPort& window);

}  // namespace reader
