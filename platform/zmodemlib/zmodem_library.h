#pragma once
// The file-transfer library that the answer session and the BBS call: ZModem send and receive over a port of
// the serial-line library, with a progress callback per event. The transfers run on the station's ZModem
// engine, which the program installs here at start-up; a call before that fails with kZModemBadLineStatus and
// says so once in the library's log.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial/com_port.h"

namespace platform::zmodemlib {

// Transfer results: 0 or more is success.
constexpr int kZModemTimeout = -9999;
constexpr int kZModemCanceled = -9998;
constexpr int kZModemBadLineStatus = -9997;
constexpr int kZModemGotCanceled = -9996;
constexpr int kZModemNoHeader = -9995;
constexpr int kZModemBadStructure = -9994;

// What the progress callback learns of the file in hand.
struct ZModemFileInfo
{
    std::string name;
    std::uint32_t size = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Events the progress callback is called with (the low byte of the code), each with the file in hand.
constexpr int kEventFileDate = 1;       // a received file is complete: its date may be set in the directory
constexpr int kEventAbort = 2;          // the transfer of the file broke off
constexpr int kEventProgress = 3;       // bytes came or went (position), or the line waits; about once a second
constexpr int kEventRetry = 4;          // the position is asked for again after an error
constexpr int kEventReceiveOffer = 5;   // a file is offered for receiving; the callback may rename it
constexpr int kEventReceived = 6;       // a file was received whole (position: its size)
constexpr int kEventSent = 7;           // a file was sent whole
constexpr int kEventSendOffer = 8;      // a file is about to be offered for sending
constexpr int kEventResending = 9;      // the other side asks for the data again from the position
constexpr int kEventResumeOffset = 10;  // the receive of the file starts at the position
constexpr int kEventComplete = 129;     // the transfer of the file is complete
constexpr int kEventDeleting = 130;     // a sent file marked "+" is deleted

// Answers of the progress callback.
constexpr int kHookAbort = 0;
constexpr int kHookGoOn = 1;
constexpr int kHookResume = 2;
constexpr int kHookSkip = 128;

// (port, event code, position, file) -> one of the answers above.
using ProgressHook =
    std::function<int(platform::serial::Port port, int event, std::int64_t position, ZModemFileInfo& file)>;

class ZModemEngine
{
public:
    virtual ~ZModemEngine() = default;
    virtual int Send(platform::serial::Port port, const std::vector<std::string>& entries, const ProgressHook& hook,
                     bool small_blocks) = 0;
    virtual int Receive(platform::serial::Port port, std::string& directory_or_result, const ProgressHook& hook,
                        int extra) = 0;
    virtual void SetMode(int mode) = 0;
};

// The engine that runs the transfers; nullptr takes it away again.
void SetZModemEngine(ZModemEngine* engine);

// `ZModemSend`: the send list as entries (a path each, a leading "+" marks a file to delete after sending),
// 1 KB blocks when small_blocks, else 8 KB; the status (0 or more: the number of files sent).
int ZModemSend(platform::serial::Port port, const std::vector<std::string>& entries, const ProgressHook& hook,
               bool small_blocks);
// `ZModemReceive`: into the directory given, which the status text then replaces; the status (0 or more: the
// number of files received). extra is not used.
int ZModemReceive(platform::serial::Port port, std::string& directory_or_result, const ProgressHook& hook, int extra);
// `ZModemSetMode`: 0 at the start of every answer session, the only mode the engine has.
void ZModemSetMode(int mode);

}  // namespace platform::zmodemlib
