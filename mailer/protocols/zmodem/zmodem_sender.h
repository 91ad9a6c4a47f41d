#pragma once
// The ZModem sender (`tx_zmodem`).
//
//   ZTX_START -> ZTX_RQINIT -> (2: ZRINIT) -> ZTX_NEXTFILE -> ZTX_FINFO -> (5: ZRPOS) -> ZTX_STARTDATA ->
//   ZTX_DATA ... ZCRCG ... -> ZCRCW -> (9: ZACK) -> ZTX_STARTDATA,  or ZCRCE -> ZTX_EOF -> (12: ZRINIT) ->
//   ZTX_NEXTFILE ... no file left -> ZTX_FIN -> (14: ZFIN) -> "OO", done.
// Waiting states are numbered as in the trace; a silent line (10 s) steps a waiting state back to the counted
// state before it, and the eleventh try of a counted state ends the run.

#include <cstdint>
#include <string>

#include "mailer/protocols/zmodem/zmodem_files.h"
#include "mailer/protocols/zmodem/zmodem_frame.h"
#include "mailer/transfer/transfer_progress.h"

namespace mailer {

enum class ZTx : int {
    Start = 0,
    RqInit = 1,
    WaitRInit = 2,  // the receiver's ZRINIT
    NextFile = 3,
    FileInfo = 4,
    WaitFileReply = 5,  // ZRPOS, ZSKIP or ZFERR for our ZFILE
    StartData = 6,
    Data = 7,
    WaitDataAck = 9,  // ZACK after a ZCRCW
    Eof = 11,
    WaitEofReply = 12,  // ZRINIT after our ZEOF
    Fin = 13,
    WaitFin = 14,  // the receiver's ZFIN
    Done,
    Failed,
};

class ZModemSender
{
public:
    static constexpr int kTries = 10;
    static constexpr std::size_t kStartBlock = 512;

    // max_block: 8192, or 1024 for 1 KB blocks.
    ZModemSender(ZModemLink& link, ZSendFiles& files, std::size_t max_block = kZModemMaxBlock);
    ~ZModemSender();

    // Expected total of the direction, for the progress (0 unknown).
    void SetExpectedTotal(std::int64_t bytes) { m_progress.expected_total = bytes; }
    ZEnd Run();

private:
    void Enter(ZTx state);
    bool CountTry();
    void Finish(int code, ZEndReason reason);
    // The replies that every waiting state takes the same way; true when handled.
    bool Common(int header, ZTx counted_state);
    void WaitRInit();
    void WaitFileReply();
    void WaitDataAck();
    void WaitEofReply();
    void WaitFin();
    void SendFileInfo();
    void SendBlock();
    void Seek(std::int64_t position, ZTx next);
    void FileSent();
    void CloseFile();
    void ShowProgress(bool force = false);

    ZModemLink& m_link;
    ZSendFiles& m_files;
    std::size_t m_max_block;
    ZTx m_state = ZTx::Start;
    ZEnd m_end;
    int m_tries = 0;
    int m_last_try_cause = 0;  // the header result that made the last try: silence or garbage
    bool m_extra_rqinit_sent = false;
    int m_rinits_ignored = 0;
    std::size_t m_rx_buffer = 0;
    std::int64_t m_window_left = 0;
    std::size_t m_block = kStartBlock;
    int m_subpackets = 0;
    SendFile m_file;
    bool m_open = false;
    std::int64_t m_pos = 0;
    ZHeaderData m_header{};
    std::vector<std::uint8_t> m_buffer;
    DirectionCounters m_progress;
};

}  // namespace mailer
