#pragma once
// The file-request server of an answered call: after the caller's files are in, the first "*.REQ" of the
// inbound is answered from the magic names and the served folders (request_lists.h). The files found join the
// session's send list, a reply mail lists what was found and what not, and the request file is deleted. Runs
// on the answering session's thread and reports in the mailer log.
//
// Names with '/', '\', ':' or ".." match nothing, so a request never reaches beside or above a served folder.
// At most 10 files are taken per request line and served folder. The reply text stays within 64000 bytes and the
// files taken within 8192 bytes of send list text (their paths and blanks; what the session sends of its own
// does not count); what no longer fits is left out and the reply ends in one "*Result truncated*" line.

#include <cstddef>
#include <string>
#include <string_view>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/freq/requested_file_description.h"
#include "mailer/outbound/send_list.h"

namespace mailer {

inline constexpr std::size_t kRequestResultMax = 64000;
inline constexpr std::size_t kRequestSendListMax = 8192;
inline constexpr int kRequestFilesPerPath = 10;
inline constexpr const char* kRequestTearLine = "\r--- Vesk Request Processor";
inline constexpr const char* kRequestTruncated = "*Result truncated*\r";

// The answer of one request file while it is built.
class RequestAnswer
{
public:
    // The greeting "Hello *<sysop>* !", an empty line, the heading, another empty line.
    explicit RequestAnswer(std::string_view caller_sysop);

    // `ResolveRequest`: the files of one request line (name and password upper-cased here) added to the send
    // list and described in the result; false when none was taken.
    bool ResolveRequest(std::string name, std::string password, SendList& send_list);
    // Appends a piece of the result text whole, or ends the text with the truncation line once it no longer fits.
    void AppendResult(std::string_view piece);
    bool Truncated() const { return m_truncated; }
    // The finished text: the result so far and the tear line.
    std::string Finish() const;

private:
    bool Take(const std::string& path, SendList& send_list);
    void MarkTruncated();

    std::string m_result;
    bool m_truncated = false;
    std::size_t m_send_bytes = 0;  // the send list text of the files this answer took
    FilesBbsCache m_lists;
};

// `ProcessRequests`: answers the first "*.REQ" of the folder for the caller, adding the files to the send list,
// and deletes it; the reply text in result_text. false when the folder holds no request file or it cannot be read.
bool ProcessRequests(const std::string& inbound, const RemoteSessionData& caller, SendList& send_list,
                     std::string& result_text);

// The entry of the answering session: `ProcessRequests`, and when a request was answered
// `WriteRequestResultPacket` to the caller's first address. true when a request was answered (the reply mail is
// in the send list unless its packet could not be written).
bool AnswerFileRequests(const std::string& inbound, const RemoteSessionData& caller, SendList& send_list);

}  // namespace mailer
