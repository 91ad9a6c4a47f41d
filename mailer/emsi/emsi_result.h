#pragma once
// How a handshake ended. Only Complete leads on to a file transfer.

namespace mailer {

enum class EmsiResult {
    Complete,     // both EMSI_DAT packets went across; the transfer can start
    NoResponse,   // the other side never answered, or its packet never came whole
    Timeout,      // the exchange ran out of its time
    TooManyNaks,  // the other side refused our packet more than three times
    Refused,      // a session password did not match: the side that found it said so and the session ends
    Aborted,      // the user, a lost carrier or an ISDN disconnect ended it
    HumanCaller,  // answering side: a person called, for the BBS
};

const char* EmsiResultName(EmsiResult result);

}  // namespace mailer
