#pragma once
// The answering side's check of the caller: for each AKA it presents that is a boss with a session password
// (boss field 5), the presented password must be that password (case ignored). One mismatch refuses the
// session. Only a password the caller presented rightly goes back to it.

#include <string>

#include "mailer/emsi/emsi_dat.h"

namespace mailer {

struct PasswordVerdict
{
    bool refused = false;
    std::string refused_aka;       // the first AKA whose password did not match
    std::string session_password;  // the configured password that matched; empty when none did
    std::string own_address;       // our address toward the first boss among the AKAs, for our address list
};

PasswordVerdict CheckPresentedPassword(const RemoteSessionData& caller);

}  // namespace mailer
