#pragma once
// The file requests waiting in the outbound, as the file request dialog shows and edits them: the systems whose
// folder holds a "files.req" (in any case of its name), the lines of one list, new requests appended to it, a
// line or the whole list removed, and the file lists imported from remote systems.

#include <string>
#include <string_view>
#include <vector>

#include "core/address/node_lookup_service.h"

namespace mailer {

struct RequestSystem
{
    std::string address;  // text form of the folder's address
    std::string folder;   // the folder under the outbound
};

// The outbound folders holding a request list, in the order the folder is listed.
std::vector<RequestSystem> RequestSystems(const std::string& outbound_root);
// "files.req" of a folder (the file layer finds "FILES.REQ" under that name too).
std::string RequestListPath(const std::string& folder);
// The lines of the list as they stand (a request's blank before a missing password kept).
std::vector<std::string> RequestLines(const std::string& folder);

// Outcome of adding requests.
enum class AddRequestResult {
    Added,
    MissingInput,    // address under 3 characters or no names ("E_FILLBOTH")
    InvalidAddress,  // not 3 or 4 address numbers, or no dial data ("E_NOVALIDADR")
};
struct RequestInput
{
    std::string address;   // text form, or a "#" name
    std::string names;     // blank-separated
    std::string password;  // without or with its '!'
};
// The checks of the request entry, then one line per name appended to the address folder's list (created with
// its folder when missing); folder gets the folder written to. A list that cannot be written is skipped.
AddRequestResult AddRequests(const RequestInput& input, std::string* folder = nullptr);
// Removes line `index` of the folder's list (the list goes when nothing is left); false when it cannot be
// rewritten.
[[nodiscard]] bool RemoveRequestLine(const std::string& folder, int index);
// Deletes the whole list; false when it stays.
[[nodiscard]] bool RemoveRequestList(const std::string& folder);

// Imported file lists ("*.????list" in the folder): name, TAB, ",<day month year>,", and, when the name gives a
// node the nodelist knows, two blanks, TAB and "sysop,phone,speed and flags". TAB field 0 is the file name,
// field 2 the node text.
std::vector<std::string> FileListItems(const std::string& folder, core::NodeLookupService& nodes);
// The address a file list is named for ("2_5020_1_3.filelist", missing numbers 0): its four numbers, or false
// when fewer than three are read.
bool FileListAddress(std::string_view file_name, int out[4]);

}  // namespace mailer
