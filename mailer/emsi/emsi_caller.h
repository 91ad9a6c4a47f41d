#pragma once
// The calling side of the EMSI handshake, run by the outgoing call once the modem has connected.

#include <string>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/emsi/emsi_link.h"
#include "mailer/emsi/emsi_result.h"

namespace mailer {

struct CallerHandshake
{
    std::string password;     // the session password toward the called system
    std::string own_address;  // the own address toward it, first in our address list
    bool no_hydra = false;    // the call may not run Hydra
    bool no_zedzap = false;   // nor ZedZap
};

// Fills remote from the answering side's EMSI_DAT once it came whole; Complete and Refused have one.
EmsiResult RunCallingHandshake(EmsiLink& link, const CallerHandshake& options, RemoteSessionData& remote);

// Our EMSI_DAT packet for the call (`BuildEmsiDat`): identity, addresses, password and the codes.
std::string BuildEmsiDat(const std::string& password, const std::string& own_address, bool no_hydra, bool no_zedzap);

}  // namespace mailer
