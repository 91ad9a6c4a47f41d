#pragma once
// What a class 2 or class 2.0 fax modem reports during a received fax: the response lines and the state they
// build up over a call (the remote's identification, hang-up, page status, end of page, the session
// parameters). The parser takes one line as the modem sent it; it never reads past the line.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mailer {

struct FaxResponseState
{
    std::string remote_id;  // +FTSI / +FTI, the rest of the line
    int hangup_code = -1;   // +FHNG / +FHS; 0 for NO CARRIER and ERROR; -1 while none
    int page_status = -1;   // +FPTS / +FPS; -1 while none
    int end_of_page = -1;   // +FET; -1 while none
    bool ok = false;
    bool connect = false;
    bool error = false;            // NO CARRIER or ERROR
    bool fax_connection = false;   // +FCO (and +FCON)
    std::array<int, 8> session{};  // +FDCS / +FCS: vr, br, wd, ln, df, ec, bf, st
    std::size_t received_bytes = 0;
    int page_count = 0;
};

// Updates the state from one response line (prefixes compared without regard to case; the value follows the
// prefix and its colon). Returns the log line the response asks for ("FAX: REMOTE: +FTSI"), empty for none.
std::string ParseFaxResponse(std::string_view line, FaxResponseState& state);

// The session parameter of +FDCS that tells 2-D coding (df 1 or more) from 1-D.
constexpr std::size_t kSessionDataFormat = 4;
// The parameter that tells fine resolution (vr 1) from normal.
constexpr std::size_t kSessionResolution = 0;

}  // namespace mailer
