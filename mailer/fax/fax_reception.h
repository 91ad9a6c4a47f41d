#pragma once
// Reception of an answered fax call on a class 2 (or 2.0) modem: page by page with AT+FDR, each page's data
// (DLE stuffing removed, every byte's bit order reversed) into "PAGE%04x.FAX" of the call's fax folder
// (base folder + "%d_%b_%y/%H_%M_%S" of the start time), then the notice mail, the hooks and the conversion
// (fax_notice.h). Runs on the thread of the answering line; progress goes to the mailer log and the mailer
// window's shared status.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mailer/fax/fax_response.h"
#include "platform/serial/com_port.h"
#include "platform/win/clock.h"

namespace mailer {

// Results of a page and of its steps.
constexpr int kFaxPageReceived = 0;
constexpr int kFaxHungUp = 4;
constexpr int kFaxError = 5;

// A page file of this size or less holds no page and is removed after the page.
constexpr std::uintmax_t kFaxShortPageBytes = 256;
// Data stops this long while the carrier was present at the start of the page: the page fails.
constexpr int kFaxIdleWithCarrierMs = 30000;
// The same while the modem did not show the carrier.
constexpr int kFaxIdleWithoutCarrierMs = 15000;
// A page larger than this is no fax page: it fails.
constexpr std::size_t kFaxMaxPageBytes = 16 * 1024 * 1024;

// What one call left behind, for the notice: the response state and the page list (item 0 the remote's
// identification, then "path\tindex" per page started).
struct FaxCall
{
    std::string folder;  // with its trailing '/'
    FaxResponseState state;
    std::vector<std::string> pages;
    int result = kFaxError;  // kFaxHungUp after a normal end
    int pages_received = 0;
    int failed_page = -1;  // the index of the page that failed, -1 for none
};

// The fax folder of a call that started at the local time: base + "/" + "%d_%b_%y/%H_%M_%S" + "/".
std::string FaxFolderName(const std::string& base, const platform::win::LocalTime& start);

// `ReceiveFax`: receives the fax on the port (the modem has reported the fax connection), writes the notice and
// runs the hooks and the conversion; kFaxHungUp after a normal end, kFaxError after a failure. The answer wait
// of the mailer calls it.
int ReceiveFax(platform::serial::Port port);

// The reception alone, into the call's folder made from the fax settings and the start time; no notice.
FaxCall ReceiveFaxPages(platform::serial::Port port, const platform::win::LocalTime& start);

}  // namespace mailer
