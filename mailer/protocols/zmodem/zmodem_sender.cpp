#include "mailer/protocols/zmodem/zmodem_sender.h"

#include <algorithm>

#include "core/lang/ui_language.h"
#include "core/logs/mailer_log.h"
#include "mailer/protocols/zmodem/zfile_info.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/session_log.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/serial/checksum.h"

namespace mailer {

namespace {

namespace pw = platform::win;

constexpr int kDoubleEvery = 6;

const char* StateName(ZTx s)
{
    switch (s) {
    case ZTx::Start: return "ZTX_START";
    case ZTx::RqInit: return "ZTX_RQINIT";
    case ZTx::NextFile: return "ZTX_NEXTFILE";
    case ZTx::FileInfo: return "ZTX_FINFO";
    case ZTx::StartData: return "ZTX_STARTDATA";
    case ZTx::Data: return "ZTX_DATA";
    case ZTx::Eof: return "ZTX_EOF";
    case ZTx::Fin: return "ZTX_FIN";
    default: return nullptr;
    }
}

}  // namespace

ZModemSender::ZModemSender(ZModemLink& link, ZSendFiles& files, std::size_t max_block)
    : m_link(link), m_files(files), m_max_block(std::clamp<std::size_t>(max_block, kStartBlock, kZModemMaxBlock))
{
}

ZModemSender::~ZModemSender()
{
    CloseFile();
}

ZEnd ZModemSender::Run()
{
    m_link.ResetOutput();
    m_buffer.resize(kZModemMaxBlock);
    m_block = kStartBlock;
    m_progress.start_ms = m_link.Line().NowMs();
    Enter(ZTx::Start);
    while (m_state != ZTx::Done && m_state != ZTx::Failed) {
        switch (m_state) {
        case ZTx::Start:
            m_tries = 0;
            m_link.SendRaw(std::string("rz\r\0", 4));
            Enter(ZTx::RqInit);
            break;
        case ZTx::RqInit:
            if (!CountTry())
                break;
            m_link.SendHexHeader(kZRqInit, ZPosition(0));
            Enter(ZTx::WaitRInit);
            break;
        case ZTx::WaitRInit: WaitRInit(); break;
        case ZTx::NextFile:
            m_tries = 0;
            CloseFile();
            m_open = m_files.Next(m_file);
            while (m_open) {
                const ZProgressAnswer a = m_files.Offer(m_file);
                if (a == ZProgressAnswer::Abort) {
                    Finish(kZModemLocalAbort, ZEndReason::Stopped);
                    break;
                }
                if (a == ZProgressAnswer::GoOn)
                    break;
                CloseFile();
                m_open = m_files.Next(m_file);
            }
            if (m_state == ZTx::Failed)
                break;
            Enter(m_open ? ZTx::FileInfo : ZTx::Fin);
            break;
        case ZTx::FileInfo: SendFileInfo(); break;
        case ZTx::WaitFileReply: WaitFileReply(); break;
        case ZTx::StartData: {
            ZHeaderData pos = ZPosition(m_pos);
            m_link.SendBinaryHeader(kZData, pos);
            m_window_left = static_cast<std::int64_t>(m_rx_buffer);
            Enter(ZTx::Data);
            break;
        }
        case ZTx::Data: SendBlock(); break;
        case ZTx::WaitDataAck: WaitDataAck(); break;
        case ZTx::Eof:
            if (!CountTry())
                break;
            m_link.SendBinaryHeader(kZEof, ZPosition(m_pos));
            Enter(ZTx::WaitEofReply);
            break;
        case ZTx::WaitEofReply: WaitEofReply(); break;
        case ZTx::Fin:
            if (!CountTry())
                break;
            m_link.SendHexHeader(kZFin, ZPosition(0));
            Enter(ZTx::WaitFin);
            break;
        case ZTx::WaitFin: WaitFin(); break;
        case ZTx::Done:
        case ZTx::Failed: break;
        }
    }
    LogSessionF("tx_zmodem: SEND exit = %d", m_end.code);
    CloseFile();
    ResetTransferCounters(false);
    return m_end;
}

void ZModemSender::Enter(ZTx state)
{
    if (state != m_state || state == ZTx::Start)
        if (const char* name = StateName(state))
            LogSessionF("tx_zmodem: entering state %s", name);
    m_state = state;
}

bool ZModemSender::CountTry()
{
    if (++m_tries > 1)
        LogSessionF("tx_zmodem: try #%d", m_tries);
    if (m_tries > kTries) {
        LogSession("tx_zmodem: out of tries");
        Finish(kZModemLocalAbort, m_last_try_cause == kZTimedOut ? ZEndReason::Timeout : ZEndReason::NoHeader);
        return false;
    }
    return true;
}

void ZModemSender::Finish(int code, ZEndReason reason)
{
    m_end = {code, reason};
    m_state = code == kZModemOk ? ZTx::Done : ZTx::Failed;
}

bool ZModemSender::Common(int header, ZTx counted_state)
{
    switch (header) {
    case kZAbort:
        LogSession("tx_zmodem: remote requested for session abort");
        m_link.SendHexHeader(kZFin, ZPosition(0));
        Finish(kZModemRemoteAbort, ZEndReason::RemoteAbort);
        return true;
    case kZCan: Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel); return true;
    case kZCarrierLost: Finish(kZModemIoError, ZEndReason::Carrier); return true;
    case kZOperatorAbort: Finish(kZModemIoError, ZEndReason::Stopped); return true;
    case kZGarbage:
    case kZBadCrc:
        m_link.SendHexHeader(kZNak, ZPosition(0));
        m_last_try_cause = header;
        // Bad frames count against the waiting state's tries, so a line of noise ends too.
        if (++m_tries > kTries) {
            LogSession("tx_zmodem: out of tries");
            Finish(kZModemLocalAbort, ZEndReason::NoHeader);
        }
        return true;
    case kZTimedOut:
        m_last_try_cause = header;
        Enter(counted_state);
        return true;
    default: return false;
    }
}

void ZModemSender::WaitRInit()
{
    const int h = m_link.GetHeader(m_header);
    if (Common(h, ZTx::RqInit))
        return;
    switch (h) {
    case kZRqInit:
        if (m_header[0] != kZCommand) {
            m_link.SendHexHeader(kZNak, ZPosition(0));
            Enter(ZTx::RqInit);
        }
        return;
    case kZRInit: {
        if (!m_extra_rqinit_sent) {
            m_extra_rqinit_sent = true;
            m_link.SendHexHeader(kZRqInit, ZPosition(0));
        }
        m_link.SetSendCrc32((m_header[kZF0] & kZCanFc32) != 0);
        const int ctlesc = (m_header[kZF0] & kZEscCtl) != 0;
        m_rx_buffer = static_cast<std::size_t>(m_header[0]) + 256u * m_header[1];
        LogSessionF("tx_zmodem: Z_Txfcs32 = %d Z_Ctlesc = %d", m_link.SendCrc32() ? 1 : 0, ctlesc);
        LogSessionF("tx_zmodem: rxbuflen = %d blocklen = %d", static_cast<int>(m_rx_buffer), static_cast<int>(m_block));
        Enter(ZTx::NextFile);
        return;
    }
    case kZChallenge: m_link.SendHexHeader(kZAck, m_header); return;
    case kZCommand:
    case kZNak: Enter(ZTx::RqInit); return;
    case kZFin:
        // The other side still ends its own batch: our receiving side's closing ZFIN did not reach it. It gets it
        // again, so that it turns to receiving; its ZRINIT then answers our ZRQINIT.
        LogSession("tx_zmodem: the remote's batch still ends, its ZFIN answered");
        m_link.SendHexHeader(kZFin, ZPosition(0));
        Enter(ZTx::RqInit);
        return;
    default: LogSessionF("tx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemSender::SendFileInfo()
{
    if (!CountTry())
        return;
    const std::string& name = m_file.wire_name;
    if (m_tries == 1)
        core::MailerLogLine(TextF("%s %s %s", core::LangText2(">> File:", ">> Файл:").c_str(), name.c_str(),
                                  FormatSizeText(m_file.size).c_str()));
    ZHeaderData flags{0, 0, 0, 1};  // ZF0 = 1: binary
    m_link.SendBinaryHeader(kZFile, flags);
    const std::vector<std::uint8_t> info =
        BuildZFileInfo(name, static_cast<std::int64_t>(m_file.size), static_cast<std::int64_t>(m_file.modified));
    m_link.SendData(info.data(), info.size(), kZCrcW, 0);
    m_rinits_ignored = 0;
    m_progress.file_name = name;
    m_progress.file_size = static_cast<std::int64_t>(m_file.size);
    m_progress.position = 0;
    m_progress.start_offset = 0;
    Enter(ZTx::WaitFileReply);
}

void ZModemSender::Seek(std::int64_t position, ZTx next)
{
    if (!m_open || m_file.file.Seek(position, pw::SeekFrom::Begin) != pw::FileError::None) {
        Enter(ZTx::NextFile);
        return;
    }
    m_pos = position;
    m_progress.position = position;
    ShowProgress(true);
    Enter(next);
}

void ZModemSender::WaitFileReply()
{
    const int h = m_link.GetHeader(m_header);
    if (Common(h, ZTx::FileInfo))
        return;
    switch (h) {
    case kZRqInit:
        LogSession("zmodem: remote is sender");
        Finish(kZModemLocalAbort, ZEndReason::BadStructure);
        return;
    case kZRInit:
        if (++m_rinits_ignored > 2)
            Enter(ZTx::FileInfo);
        return;
    case kZSkip:
        LogSession("tx_zmodem: remote side skipped file");
        Enter(ZTx::NextFile);
        return;
    case kZFerr:
        LogSession("tx_zmodem: remote side refused file");
        Enter(ZTx::NextFile);
        return;
    case kZRpos:
        m_progress.start_offset = m_link.LastReceivedPosition();
        m_progress.start_ms = m_link.Line().NowMs();
        Seek(m_link.LastReceivedPosition(), ZTx::StartData);
        return;
    case kZNak: Enter(ZTx::FileInfo); return;
    case kZCrc: {
        // The CRC-32 of the first N bytes (the whole file for 0), so the receiver can tell its copy.
        std::int64_t n = ZPositionOf(m_header);
        if (n == 0)
            n = static_cast<std::int64_t>(m_file.size);
        std::uint32_t crc = 0xFFFFFFFF;
        if (m_file.file.Seek(0, pw::SeekFrom::Begin) == pw::FileError::None) {
            while (n > 0) {
                std::size_t got = 0;
                const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(n, m_buffer.size()));
                if (m_file.file.Read(m_buffer.data(), want, got) != pw::FileError::None || got == 0)
                    break;
                for (std::size_t i = 0; i < got; ++i)
                    crc = platform::serial::Crc32Step(crc, m_buffer[i]);
                n -= static_cast<std::int64_t>(got);
            }
        }
        m_link.SendBinaryHeader(kZCrc, ZPosition(static_cast<std::int64_t>(~crc & 0xFFFFFFFF)));
        (void)m_file.file.Seek(0, pw::SeekFrom::Begin);
        return;
    }
    default: LogSessionF("tx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemSender::SendBlock()
{
    if (!m_link.Line().Carrier()) {
        Finish(kZModemIoError, ZEndReason::Carrier);
        return;
    }
    if (m_link.Line().StopRequested()) {
        Finish(kZModemIoError, ZEndReason::Stopped);
        return;
    }
    if (m_files.Progress(m_pos) == ZProgressAnswer::Abort) {
        Finish(kZModemLocalAbort, ZEndReason::Stopped);
        return;
    }
    std::size_t got = 0;
    if (m_file.file.Read(m_buffer.data(), m_block, got) != pw::FileError::None)
        got = 0;
    const std::int64_t at = m_pos;
    m_pos += static_cast<std::int64_t>(got);
    int frame_end = kZCrcG;
    if (got < m_block) {
        frame_end = kZCrcE;
    } else if (m_rx_buffer > 0) {
        m_window_left -= static_cast<std::int64_t>(got);
        if (m_window_left <= 0)
            frame_end = kZCrcW;
    }
    m_link.SendData(m_buffer.data(), got, frame_end, at);
    if (++m_subpackets % kDoubleEvery == 0 && m_block < m_max_block) {
        m_block = std::min(m_block * 2, m_max_block);
        LogSessionF("tx_zmodem: new blocklen = %ld byte(s)", static_cast<long>(m_block));
    }
    m_progress.position = m_pos;
    ShowProgress();
    if (frame_end == kZCrcE) {
        m_tries = 0;
        Enter(ZTx::Eof);
    } else if (frame_end == kZCrcW) {
        Enter(ZTx::WaitDataAck);
    }
}

void ZModemSender::WaitDataAck()
{
    const int h = m_link.GetHeader(m_header);
    if (h == kZTimedOut) {
        // Count the silence and send the data again from where we are.
        m_last_try_cause = h;
        if (CountTry())
            Enter(ZTx::StartData);
        return;
    }
    if (Common(h, ZTx::StartData))
        return;
    switch (h) {
    case kZAck: Enter(ZTx::StartData); return;
    case kZRInit:
        LogSession("tx_zmodem: assume file normaly sent");
        FileSent();
        return;
    case kZSkip:
        LogSession("tx_zmodem: remote side skipped file");
        Enter(ZTx::NextFile);
        return;
    case kZFerr:
        LogSession("tx_zmodem: remote side refused file");
        Enter(ZTx::NextFile);
        return;
    case kZRpos:
        m_files.Resending(m_link.LastReceivedPosition());
        Seek(m_link.LastReceivedPosition(), ZTx::StartData);
        return;
    default: LogSessionF("tx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemSender::WaitEofReply()
{
    const int h = m_link.GetHeader(m_header);
    if (Common(h, ZTx::Eof))
        return;
    switch (h) {
    case kZRInit: FileSent(); return;
    case kZSkip:
        LogSession("tx_zmodem: remote side skipped file");
        Enter(ZTx::NextFile);
        return;
    case kZFerr:
        LogSession("tx_zmodem: remote side refused file");
        Enter(ZTx::NextFile);
        return;
    case kZRpos:
        m_files.Resending(m_link.LastReceivedPosition());
        Seek(m_link.LastReceivedPosition(), ZTx::StartData);
        return;
    case kZNak: Enter(ZTx::Eof); return;
    default: LogSessionF("tx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemSender::WaitFin()
{
    const int h = m_link.GetHeader(m_header);
    if (Common(h, ZTx::Fin))
        return;
    switch (h) {
    case kZRInit:
    case kZNak: Enter(ZTx::Fin); return;
    case kZFin:
        m_link.SendRaw("OO");
        // Out before we go, so the receiver ends at once instead of waiting for it.
        m_link.Line().Drain(2000);
        Finish(kZModemOk, ZEndReason::Ok);
        return;
    default: LogSessionF("tx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemSender::FileSent()
{
    m_files.Sent(m_file);
    m_progress.finished += static_cast<std::int64_t>(m_file.size);
    CloseFile();
    ResetTransferCounters(false);
    Enter(ZTx::NextFile);
}

void ZModemSender::CloseFile()
{
    m_file.file.Close();
    m_open = false;
    m_pos = 0;
}

void ZModemSender::ShowProgress(bool force)
{
    ShowTransferProgress(MailerProgress().send, m_progress, m_link.Line().NowMs(), force);
}

}  // namespace mailer
