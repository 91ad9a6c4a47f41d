#include "mailer/answer/wait_for_call.h"

#include <gtest/gtest.h>

#include "core/config/config_list.h"
#include "core/lines/modem_settings.h"
#include "core/settings/base_paths.h"
#include "mailer/answer/answer_services.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/status/session_status.h"
#include "platform/serial/com_port.h"
#include "platform/serial/line_pair.h"
#include "tests/mailer/transfer/transfer_station.h"

namespace {

namespace ps = platform::serial;

constexpr ps::Port kModemPort = 30;

class WaitForCallTest : public mailertest::TransferStation
{
protected:
    void SetUp() override
    {
        TransferStation::SetUp();
        core::ModemSettings record = core::DefaultModemSettings();
        record.comPort = kModemPort + 1;
        record.answerCommand = "ATA";
        ASSERT_EQ(core::SaveModemConfig(0, record), core::ModemSaveResult::Saved);
        mailer::SetFaxSettings({});  // the fax settings of the run: none, so the reply is "+FCON"
        mailer::SetFaxReceiver([this](ps::Port port) {
            m_fax_port = port;
            return 1;
        });
    }
    void TearDown() override
    {
        mailer::SetFaxReceiver({});
        mailer::SetFaxSettings({});
        ps::ComClosePort(kModemPort);
        TransferStation::TearDown();
    }

    ps::Port m_fax_port = -1;
};

TEST_F(WaitForCallTest, WhatTheModemSaysAfterTheAnswerCommand)
{
    struct Case
    {
        const char* what;
        const char* reply;  // to "ATA"
        bool carrier;
        int flags;
        int result;
        const char* line;  // in the mailer log
    };
    const Case cases[] = {
        {"a data call", "\r\nCONNECT 33600/ARQ\r\n", true, 0, mailer::kWaitData, "CONNECT 33600/ARQ"},
        {"no carrier", "\r\nNO CARRIER\r\n", false, 0, mailer::kWaitNothing, "Modem reports NO CARRIER"},
        {"a fax on a line without fax", "\r\n+FCON\r\n", true, 0, mailer::kWaitNothing,
         "Incoming FAX denied because of settings!"},
        {"a fax", "\r\n+FCON\r\n", true, mailer::kCallKindFax, mailer::kWaitFax, "Answering incoming call"},
        {"a modem set up wrongly for fax", "\r\nCONNECT 14400/FAX\r\n", true, mailer::kCallKindFax,
         mailer::kWaitBadFaxSetup, "== Carrier Detected"},
        {"other lines are dropped until the time is up", "\r\nRING\r\nHELLO\r\n", true, 0, mailer::kWaitNothing,
         "== Modem timeout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_fax_port = -1;
        ps::LinePair pair;
        ps::ComAttachLine(kModemPort, pair.TakeEnd(0));
        pair.SetCarrier(c.carrier);
        std::string heard;
        const std::string reply = c.reply;
        bool answered = false;
        pair.SetScript(1, [&heard, &answered, reply](ps::ScriptedPeer& peer, std::string_view arrived) {
            heard += arrived;
            if (!answered && heard.find("ATA\r") != std::string::npos) {
                answered = true;
                peer.Send("ATA\r" + reply, 300);  // the echo, and a quick connection
            }
        });
        ps::Port port = -1;
        EXPECT_EQ(mailer::WaitForCall(mailer::kAnswerModem1, port, c.flags), c.result);
        EXPECT_EQ(port, kModemPort);
        EXPECT_NE(heard.find("ATA\r"), std::string::npos);
        EXPECT_TRUE(m_receiver.HasLine(c.line));
        EXPECT_EQ(m_fax_port, c.result == mailer::kWaitFax ? kModemPort : -1);
        // The line that carries the call blinks its lamp until the call lets it go.
        EXPECT_EQ(mailer::LampWord(mailer::Lamp::Incoming1).load(), mailer::kLampBlinking);
        EXPECT_EQ(mailer::LampWord(mailer::Lamp::Incoming2).load(), mailer::kLampOff);
        mailer::SetAnswerLineBusy(mailer::kAnswerModem1, false);
        EXPECT_EQ(mailer::LampWord(mailer::Lamp::Incoming1).load(), mailer::kLampOff);
        ps::ComClosePort(kModemPort);
    }
}

TEST_F(WaitForCallTest, TheFaxReplyComesFromTheFaxSetup)
{
    core::CConfigList fax;
    fax.AddTail("");
    fax.AddTail("-");
    mailer::SetFaxSettings({});
    EXPECT_EQ(mailer::LoadFaxAnswerSettings().reply, "+FCON");
    mailer::SetFaxSettings(fax);
    EXPECT_EQ(mailer::LoadFaxAnswerSettings().reply, "+FCON");  // "-" as the dialog stores it
    fax.RemoveAll();
    fax.AddTail("");
    fax.AddTail("fax here");
    fax.INT1 = 1;
    mailer::SetFaxSettings(fax);
    const mailer::FaxAnswerSettings settings = mailer::LoadFaxAnswerSettings();
    EXPECT_EQ(settings.reply, "FAX HERE");
    EXPECT_TRUE(settings.drop_to_19200);
}

}  // namespace
