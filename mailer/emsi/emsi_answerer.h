#pragma once
// The answering side of the EMSI handshake, run by the answer session once the modem has connected: it asks
// for the caller's EMSI_DAT, tells a person from a mailer, checks the caller's password and answers with ours.

#include "mailer/emsi/emsi_dat.h"
#include "mailer/emsi/emsi_link.h"
#include "mailer/emsi/emsi_result.h"

namespace mailer {

struct AnswerHandshake
{
    bool humans_allowed = false;  // the line serves people too (the BBS)
};

// Complete: the caller's data is in remote, its AKAs are the ones that passed the password check, and our
// EMSI_DAT went out (its EMSI_ACK is not awaited). Refused: a password did not match; the caller was told.
EmsiResult RunAnsweringHandshake(EmsiLink& link, const AnswerHandshake& options, RemoteSessionData& remote);

// The fixed line of the greeting after the version text.
inline constexpr const char* kAnswerBanner = "FidoNet point station, EMSI mailer";

}  // namespace mailer
