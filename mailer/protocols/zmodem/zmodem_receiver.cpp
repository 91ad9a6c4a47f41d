#include "mailer/protocols/zmodem/zmodem_receiver.h"

#include <algorithm>

#include "core/lang/ui_language.h"
#include "core/logs/job_log.h"
#include "core/logs/mailer_log.h"
#include "mailer/protocols/zmodem/zfile_info.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/received_names.h"
#include "mailer/transfer/send_files.h"
#include "mailer/transfer/session_log.h"
#include "mailer/transfer/text_format.h"
#include "mailer/transfer/transfer_texts.h"
#include "platform/win/file_system.h"

namespace mailer {

namespace {

namespace pw = platform::win;

// ZRINIT: no buffer length (the sender streams), full duplex, overlapped I/O and CRC-32.
const ZHeaderData kReceiverFlags{0, 0, 0, kZCanFdx | kZCanOvio | kZCanFc32};

const char* StateName(ZRx s)
{
    switch (s) {
    case ZRx::Init: return "ZRX_INIT";
    case ZRx::GotFile: return "ZRX_GOTFILE";
    case ZRx::SendRpos: return "ZRX_SENDRPOS";
    case ZRx::Data: return "ZRX_WAITDATA";
    case ZRx::Refuse: return "ZRX_REFUSE";
    case ZRx::Skip: return "ZRX_SKIP";
    default: return nullptr;
    }
}

}  // namespace

ZModemReceiver::ZModemReceiver(ZModemLink& link, ZReceiveFiles& files) : m_link(link), m_files(files) {}

ZModemReceiver::~ZModemReceiver()
{
    CloseFile();
}

ZEnd ZModemReceiver::Run()
{
    m_link.ResetOutput();
    m_progress.start_ms = m_link.Line().NowMs();
    Enter(ZRx::Init);
    while (m_state != ZRx::Done && m_state != ZRx::Failed) {
        switch (m_state) {
        case ZRx::Init:
            if (!CountTry())
                break;
            m_link.SendHexHeader(m_reply, kReceiverFlags);
            if (m_reply != kZRInit)
                m_reply = kZRInit;
            Enter(ZRx::WaitFile);
            break;
        case ZRx::WaitFile: WaitFile(); break;
        case ZRx::GotFile: GotFile(); break;
        case ZRx::SendRpos:
            if (!CountTry())
                break;
            m_link.SendHexHeader(kZRpos, ZPosition(m_pos));
            Enter(ZRx::WaitData);
            break;
        case ZRx::WaitData: WaitData(); break;
        case ZRx::Data: ReceiveData(); break;
        case ZRx::Refuse:
        case ZRx::Skip:
            m_reply = m_state == ZRx::Refuse ? kZFerr : kZSkip;
            m_progress.finished += m_size;
            m_tries = 0;
            Enter(ZRx::Init);
            break;
        case ZRx::Done:
        case ZRx::Failed: break;
        }
    }
    LogSessionF("rx_zmodem: RECV exit = %d", m_end.code);
    if (m_open && m_end.code != kZModemOk) {
        CloseFile();
        m_files.Broken();
    }
    CloseFile();
    ResetTransferCounters(true);
    return m_end;
}

void ZModemReceiver::Enter(ZRx state)
{
    if (state != m_state || state == ZRx::Init)
        if (const char* name = StateName(state))
            LogSessionF("rx_zmodem: entering state %s", name);
    m_state = state;
}

bool ZModemReceiver::CountTry()
{
    if (++m_tries > kTries) {
        LogSession("rx_zmodem: tries reached miximal count");
        Finish(kZModemLocalAbort, m_last_try_cause == kZTimedOut ? ZEndReason::Timeout : ZEndReason::NoHeader);
        return false;
    }
    return true;
}

void ZModemReceiver::Finish(int code, ZEndReason reason)
{
    m_end = {code, reason};
    m_state = code == kZModemOk ? ZRx::Done : ZRx::Failed;
}

void ZModemReceiver::WaitFile()
{
    const int h = m_link.GetHeader(m_header);
    switch (h) {
    case kZRqInit:
    case kZRInit:
        m_saw_init = true;
        Enter(ZRx::Init);
        return;
    case kZSInit: {
        const int r = m_link.ReadData(m_data, kAttentionSize, 0);
        if (r == kZCrcW) {
            std::fill(std::begin(m_attention), std::end(m_attention), 0);
            std::copy_n(m_data.begin(), std::min(m_data.size(), kAttentionSize), m_attention);
            m_link.SendHexHeader(kZAck, ZPosition(1));
            Enter(ZRx::Init);
        } else if (r == kZCan) {
            Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel);
        } else if (r == kZCarrierLost || r == kZOperatorAbort) {
            Finish(kZModemIoError, r == kZCarrierLost ? ZEndReason::Carrier : ZEndReason::Stopped);
        } else {
            m_link.SendHexHeader(kZNak, ZPosition(0));
        }
        return;
    }
    case kZFile: ReadFileInfo(); return;
    case kZFreeCnt: m_link.SendHexHeader(kZAck, ZPosition(0xFFFFFFFF)); return;
    case kZCommand: {
        (void)m_link.ReadData(m_data, kZModemMaxBlock, 0);
        const std::string command(m_data.begin(), std::find(m_data.begin(), m_data.end(), 0));
        LogSessionF("rx_zmodem: command: \"%s\"", core::EscapeLogText(command).c_str());
        m_link.SendHexHeader(kZCompl, ZPosition(0));
        Finish(kZModemLocalAbort, ZEndReason::BadStructure);
        return;
    }
    case kZFin:
        if (!m_saw_init && m_early_fins < 2 && m_link.Line().Carrier()) {
            // The end of our own send run may still come in: only a ZFIN of a sender ends the batch.
            ++m_early_fins;
            Enter(ZRx::Init);
            return;
        }
        m_link.SendHexHeader(kZFin, ZPosition(0));
        Finish(kZModemOk, ZEndReason::Ok);
        return;
    case kZNak: Enter(ZRx::Init); return;
    case kZEof: return;  // no file is open: nothing to finish
    case kZGarbage:
    case kZBadCrc:
        m_link.SendHexHeader(kZNak, ZPosition(0));
        m_last_try_cause = h;
        if (++m_tries > kTries) {
            LogSession("rx_zmodem: tries reached miximal count");
            Finish(kZModemLocalAbort, ZEndReason::NoHeader);
        }
        return;
    case kZCan: Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel); return;
    case kZCarrierLost: Finish(kZModemIoError, ZEndReason::Carrier); return;
    case kZOperatorAbort: Finish(kZModemIoError, ZEndReason::Stopped); return;
    case kZTimedOut:
        m_last_try_cause = h;
        Enter(ZRx::Init);
        return;
    default: LogSessionF("rx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemReceiver::ReadFileInfo()
{
    const int r = m_link.ReadData(m_file_data, kZModemMaxBlock, 0);
    if (r == kZCrcW) {
        Enter(ZRx::GotFile);
    } else if (r == kZCan) {
        Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel);
    } else if (r == kZCarrierLost || r == kZOperatorAbort) {
        Finish(kZModemIoError, r == kZCarrierLost ? ZEndReason::Carrier : ZEndReason::Stopped);
    } else {
        m_link.SendHexHeader(kZNak, ZPosition(0));
    }
}

void ZModemReceiver::GotFile()
{
    ZFileInfo info;
    std::string name;
    m_size = 0;
    if (!ParseZFileInfo(m_file_data, info) || !CleanReceivedName(info.name, name) ||
        info.size > static_cast<std::int64_t>(kMaxSendFileSize)) {
        LogSession("zmodem: got invalid ZFILE packet");
        m_tries = 0;
        Enter(ZRx::Refuse);
        return;
    }
    m_name = name;
    m_size = info.size;
    LogSessionF("Recieve: %s size=%ld,time=%lo", core::EscapeLogText(name).c_str(), static_cast<long>(info.size),
                static_cast<unsigned long>(info.time));
    std::string path;
    const ZOfferAnswer answer = m_files.Offer({name, info.size, info.time}, path);
    m_tries = 0;
    if (m_progress.expected_total > 0 && m_progress.expected_total < m_progress.finished + info.size)
        m_progress.expected_total = 0;
    switch (answer) {
    case ZOfferAnswer::Abort: Finish(kZModemLocalAbort, ZEndReason::Stopped); return;
    case ZOfferAnswer::AlreadyHave: Enter(ZRx::Refuse); return;
    case ZOfferAnswer::Skip: Enter(ZRx::Skip); return;
    case ZOfferAnswer::Receive: break;
    }
    const bool exists = pw::IsFile(path);
    pw::OpenMode mode;
    mode.access = pw::FileAccess::Write;
    mode.disposition = exists ? pw::FileDisposition::OpenExisting : pw::FileDisposition::CreateAlways;
    if (m_file.Open(path, mode) != pw::FileError::None || m_file.Seek(0, pw::SeekFrom::End) != pw::FileError::None) {
        m_file.Close();
        LogSessionF(exists ? "!HRECV: Unable to re-open %s" : "!HRECV: Unable to create %s", path.c_str());
        Enter(ZRx::Skip);
        return;
    }
    m_open = true;
    m_pos = m_file.Position();
    core::MailerLogLine(TextF("%s %s %s", core::LangText2("<< File:", "<< Файл:").c_str(), name.c_str(),
                              FormatSizeText(static_cast<std::uint64_t>(info.size)).c_str()));
    m_files.Opened(m_pos);
    m_progress.file_name = name;
    m_progress.file_size = info.size;
    m_progress.position = m_pos;
    m_progress.start_offset = m_pos;
    m_progress.start_ms = m_link.Line().NowMs();
    ShowProgress(true);
    Enter(ZRx::SendRpos);
}

void ZModemReceiver::WaitData()
{
    const int h = m_link.GetHeader(m_header);
    switch (h) {
    case kZFile:
        // Our ZRPOS went astray and the file is offered again: it resumes from what is written.
        if (m_open) {
            CloseFile();
            m_files.Broken();
        }
        ReadFileInfo();
        return;
    case kZData:
        if (ZPositionOf(m_header) == m_pos) {
            Enter(ZRx::Data);
        } else {
            LogSession("rx_zmodem: out of sync");
            SendAttention();
            Enter(ZRx::SendRpos);
        }
        return;
    case kZEof: EndOfFile(ZPositionOf(m_header)); return;
    case kZSkip:
        LogSession("rx_zmodem: remote side skipped file");
        if (m_open) {
            CloseFile();
            m_files.Broken();
        }
        Enter(ZRx::Init);
        return;
    case kZNak: Enter(ZRx::SendRpos); return;
    case kZGarbage:
    case kZBadCrc:
        m_link.SendHexHeader(kZNak, ZPosition(0));
        m_last_try_cause = h;
        if (++m_tries > kTries) {
            LogSession("rx_zmodem: tries reached miximal count");
            Finish(kZModemLocalAbort, ZEndReason::NoHeader);
        }
        return;
    case kZCan: Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel); return;
    case kZCarrierLost: Finish(kZModemIoError, ZEndReason::Carrier); return;
    case kZOperatorAbort: Finish(kZModemIoError, ZEndReason::Stopped); return;
    case kZTimedOut:
        m_last_try_cause = h;
        Enter(ZRx::SendRpos);
        return;
    default: LogSessionF("rx_zmodem: got unexpected frame %d", h); return;
    }
}

void ZModemReceiver::EndOfFile(std::int64_t position)
{
    if (!m_open)
        return;
    if (position != m_pos) {
        // Data went missing on the way: the file is not complete, so its position is asked for again.
        LogSessionF("rx_zmodem: ZEOF at %ld, not at %ld", static_cast<long>(position), static_cast<long>(m_pos));
        Enter(ZRx::SendRpos);
        return;
    }
    const bool synced = m_file.Sync() == pw::FileError::None;
    CloseFile();
    if (!synced) {
        m_files.Broken();
        Enter(ZRx::Refuse);
        return;
    }
    m_files.Finished(false);
    m_progress.finished += m_size;
    m_progress.position = 0;
    ResetTransferCounters(true);
    m_tries = 0;
    Enter(ZRx::Init);
}

void ZModemReceiver::ReceiveData()
{
    for (;;) {
        const ZProgressAnswer answer = m_files.Progress(m_pos);
        if (answer == ZProgressAnswer::Abort) {
            Finish(kZModemLocalAbort, ZEndReason::Stopped);
            return;
        }
        if (answer == ZProgressAnswer::Skip || answer == ZProgressAnswer::Remove) {
            SendAttention();
            CloseFile();
            m_files.Broken();
            Enter(answer == ZProgressAnswer::Skip ? ZRx::Refuse : ZRx::Skip);
            return;
        }
        const int r = m_link.ReadData(m_data, kZModemMaxBlock, m_pos);
        switch (r) {
        case kZCrcG:
        case kZCrcQ:
        case kZCrcW:
        case kZCrcE:
            if (!m_data.empty() && m_file.Write(m_data.data(), m_data.size()) != pw::FileError::None) {
                LogSession("!HRECV: File write error");
                CloseFile();
                m_files.Broken();
                Enter(ZRx::Refuse);
                return;
            }
            m_pos += static_cast<std::int64_t>(m_data.size());
            m_progress.position = m_pos;
            ShowProgress();
            if (r == kZCrcQ)
                m_link.SendHexHeader(kZAck, ZPosition(m_pos));
            if (r == kZCrcW)
                m_link.SendHexHeader(kZAck, ZPosition(m_pos));
            if (r == kZCrcE)
                m_tries = 0;
            if (r == kZCrcW || r == kZCrcE) {
                Enter(ZRx::WaitData);
                return;
            }
            continue;
        case kZBadCrc:
        case kZGarbage:
        case kZTimedOut:
            if (r != kZTimedOut)
                SendAttention();
            m_tries = 0;
            m_files.Retry(m_pos);
            Enter(ZRx::SendRpos);
            return;
        case kZCan: Finish(kZModemRemoteAbort, ZEndReason::RemoteCancel); return;
        case kZOperatorAbort: Finish(kZModemLocalAbort, ZEndReason::Stopped); return;
        default: Finish(kZModemIoError, ZEndReason::Carrier); return;
        }
    }
}

void ZModemReceiver::SendAttention()
{
    m_link.SendRaw(std::string(reinterpret_cast<const char*>(m_attention), kAttentionSize));
}

void ZModemReceiver::CloseFile()
{
    m_file.Close();
    m_open = false;
}

void ZModemReceiver::ShowProgress(bool force)
{
    ShowTransferProgress(MailerProgress().receive, m_progress, m_link.Line().NowMs(), force);
}

}  // namespace mailer
