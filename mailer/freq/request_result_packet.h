#pragma once
// The reply to a caller's file request: one netmail from "Vesk Request Processor" to the caller's sysop, in a
// type-2+ packet "%08X.PKT" of its own in "REQUEST.IN" under BasePath (owner-only, as packets may be read by
// nobody else), sent with the requested files and deleted once sent.

#include <string>

#include "mailer/emsi/emsi_dat.h"
#include "mailer/outbound/send_list.h"

namespace mailer {

inline constexpr const char* kRequestResultFolder = "REQUEST.IN";
inline constexpr const char* kRequestProcessorName = "Vesk Request Processor";
inline constexpr const char* kRequestResultSubject = "Request result notification";

// `GetOwnMainAddress`: the own address toward the first boss (field 4 of its line); without a boss the first of
// the own AKAs. false when there is neither (the outputs are then not written).
bool GetOwnMainAddress(int& zone, int& net, int& node, int& point);

// `WriteRequestResultPacket`: writes the packet with the result text to the caller's first address and adds it
// to the send list with its delete mark; false when the packet cannot be created or written (nothing added).
bool WriteRequestResultPacket(const RemoteSessionData& caller, const std::string& result_text, SendList& send_list);

// The text of the reply mail: the INTL, TOPT, FMPT, MSGID and PID kludges, then the result text.
std::string RequestResultMailText(const FtnAddress& own, const FtnAddress& caller, std::uint32_t now,
                                  const std::string& result_text);

}  // namespace mailer
