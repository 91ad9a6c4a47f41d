#pragma once
// The send list of a session: every file to send, each with its delete mark (the '+' of the lists: delete once
// sent), built from outbound folders. An outgoing call starts the list from the called address's folder before
// it dials and completes it after the handshake: the folders of the AKAs the handshake accepted are merged into
// the called one, the file requests go out as "%04X%04X.REQ", an empty packet stands in for nothing to send, and
// missing files are dropped with TIC files last. An answered call sends from the AKA folders in place. After the
// transfer the lists lose exactly what was sent, and requests that were not answered wait in "files.req" again.
// A list holds the folders it draws from against the outbound scan until it ends.

#include <span>
#include <string>
#include <vector>

#include "mailer/outbound/folder_claims.h"
#include "mailer/outbound/outbound_paths.h"

namespace mailer {

struct SendEntry
{
    std::string path;
    bool delete_after_send = false;  // the '+' mark
};

class SendList
{
public:
    const std::vector<SendEntry>& Entries() const { return m_entries; }
    bool Empty() const { return m_entries.empty(); }
    // One more file (the request server's answers, its result packet).
    void Add(std::string path, bool delete_after_send);

    // The called address's folder of an outgoing call; empty for an answered call.
    const std::string& Directory() const { return m_directory; }
    // The "%04X%04X.REQ" made from "files.req"; empty when none.
    const std::string& RequestFile() const { return m_request_file; }
    const OutboundFolderClaim& Claim() const { return m_claim; }

private:
    friend struct SendListBuilder;

    std::vector<SendEntry> m_entries;
    std::string m_directory;
    std::string m_request_file;
    std::vector<std::string> m_xfer_lists;  // the "xfer.fls" whose lines are in the list
    OutboundFolderClaim m_claim;
};

// What an outgoing call knows of the other side after the handshake.
struct CallPeer
{
    FtnAddress main_address;                // the remote's first address
    std::vector<FtnAddress> accepted_akas;  // the AKAs the handshake accepted (passwords checked)
    FtnAddress own_address;                 // ours toward it
    std::string session_password;
    bool no_empty_packet = false;  // the boss line forbids the empty packet
};

// Before the dial: the files of the folder and of its "NETMAIL" folder, "xfer.fls" lines as they stand,
// "files.req" left out, every other file with the delete mark.
SendList StartCallSendList(const std::string& directory);
// After the handshake: the AKA folders merged ("Checking OUTBOUND for %s"), the requests renamed for the remote,
// the empty packet when nothing is to be sent and the caller allows it, then OrderSendList.
void CompleteCallSendList(SendList& list, const CallPeer& peer);
// An answered call: the files of every folder of the caller's accepted AKAs, where they lie, then OrderSendList.
SendList AnswerSendList(const std::vector<FtnAddress>& accepted_akas);

// Drops entries whose file is missing ("File %s not found !") and puts TIC files last, each group in its order.
void OrderSendList(SendList& list);

// After the transfer: the lines of the sent files leave their "xfer.fls"; the request file goes back to
// "files.req" unless the transfer succeeded and it was sent. The folders are let go.
void FinishSendList(SendList& list, std::span<const std::string> sent_paths, bool transfer_ok);

// The empty packet: the 58-byte header from the own address to the remote's with the session password and the
// two-byte terminator, "%08X.pkt" in the folder. Its path, or empty after "E_CANTCREATEDUMMY".
std::string WriteEmptyPacket(const std::string& directory, const FtnAddress& own, const FtnAddress& remote,
                             const std::string& session_password);

}  // namespace mailer
