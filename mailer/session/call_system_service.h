#pragma once
// CallSystem: one outgoing mailer call (dial, EMSI handshake, transfer, clean-up of the outbound lists, cost and
// history), run on the calling thread: the mailer job, an event or a script. The program installs the call
// session of call_system.h at start-up; before that no number is dialled and the answer is 2.

#include <string>
#include <vector>

namespace mailer {

// What CallSystem answers.
enum CallResult : int {
    kCallStopped = 0,       // stopped during the dial delay, or ISDN could not be registered
    kCallComplete = 1,      // the session ran to its end
    kCallNoConnection = 2,  // no carrier, no answer
    kCallAborted = 3,       // aborted by the user or broken by a line loss
    kCallLineBusy = 4,      // the line is busy or the modem is not usable
    kCallEmsiFailed = 6,    // the handshake failed
};

struct CallRequest
{
    std::string number;              // a leading '$' calls over ISDN or the second modem
    std::string password;            // session password
    std::string outbound_directory;  // of the called address
    std::string own_address;         // toward the called system
    bool no_empty_packet = false;
    bool no_hydra = false;
    bool no_zedzap = false;
};

struct CallOutcome
{
    int result = kCallNoConnection;
    // The addresses the remote system presented in the session, as "%d:%d/%d.%d"; the mailer job marks every
    // queue line of one of them as served.
    std::vector<std::string> served_addresses;
};

class CallSystemService
{
public:
    virtual ~CallSystemService() = default;
    virtual CallOutcome CallSystem(const CallRequest& request) = 0;
};

// The service of the run; nullptr puts the stand-in back.
CallSystemService& CallSession();
void SetCallSystemService(CallSystemService* service);

}  // namespace mailer
