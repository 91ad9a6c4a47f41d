// Fax reception against the fake class 2 modem of the tests on a socat pty pair, with a page that efix made from
// text: the page file equals efix's page byte for byte, tifftopnm reads from "pages.tif" the image that efix
// decodes from its page, and the notice names the document.
#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/fax/fax_notice.h"
#include "mailer/fax/fax_reception.h"
#include "mailer/fax/fax_settings.h"
#include "mailer/fax/fax_tiff.h"
#include "platform/serial/com_port.h"
#include "platform/serial/tty_device.h"
#include "tests/mailer/fax/fax_station.h"
#include "tests/peers/support/peer_process.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
namespace ps = platform::serial;

constexpr ps::Port kPort = 5;
constexpr int kModemLineMs = 20000;

std::string Bin(const std::string& name)
{
    return testsupport::BinaryDir() + "/bin/" + name;
}

// A PBM file's raster after its header ("P4", width, height, each followed by white space).
struct Pbm
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> raster;
};

std::vector<Pbm> ReadPbms(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Pbm> out;
    std::size_t at = 0;
    const auto number = [&](int& value) {
        while (at < bytes.size() && std::isspace(bytes[at]))
            ++at;
        value = 0;
        while (at < bytes.size() && std::isdigit(bytes[at]))
            value = value * 10 + (bytes[at++] - '0');
    };
    while (at + 2 < bytes.size() && bytes[at] == 'P' && bytes[at + 1] == '4') {
        at += 2;
        Pbm pbm;
        number(pbm.width);
        number(pbm.height);
        ++at;  // the one white space byte before the raster
        const std::size_t size = static_cast<std::size_t>((pbm.width + 7) / 8) * pbm.height;
        if (at + size > bytes.size())
            break;
        pbm.raster.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        out.push_back(std::move(pbm));
    }
    return out;
}

class FaxEfax : public faxtest::FaxStation
{
protected:
    void SetUp() override
    {
        FaxStation::SetUp();
        for (const char* peer : {"efix", "tifftopnm", "socat", "python3"})
            ASSERT_TRUE(testsupport::RequirePeer(peer));
        testsupport::WriteFileText(m_dir / "page.txt", "FAX TEST PAGE\nLine two of the fax\n");
        ASSERT_EQ(Run({"efix", "-v", "", "-i", "text", "-o", "fax", "-n", m_dir / "page.fax", m_dir / "page.txt"}), 0);
        ASSERT_EQ(Run({"efix", "-v", "", "-i", "fax", "-o", "pbm", "-n", m_dir / "efix.pbm", m_dir / "page.fax"}), 0);
    }
    void TearDown() override
    {
        ps::ComClosePort(kPort);
        m_modem.Stop();
        m_line.Stop();
        FaxStation::TearDown();
    }
    static int Run(const std::vector<std::string>& argv)
    {
        const testsupport::RunResult r = testsupport::RunPeer(argv);
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return r.exit_code;
    }
    // The images tifftopnm reads from the file.
    std::vector<Pbm> TiffImages(const std::string& tiff)
    {
        const std::string out = m_dir / "tiff.pbm";
        EXPECT_EQ(Run({"sh", "-c", "tifftopnm \"$0\" > \"$1\" 2>/dev/null", tiff, out}), 0);
        return ReadPbms(Bytes(out));
    }
    // One line from the modem (CR or LF ends it), empty when none came whole in the time.
    std::string ModemLine()
    {
        std::string line;
        const std::int64_t end = ps::ComClockMs(kPort) + kModemLineMs;
        std::uint8_t byte = 0;
        // A second without a byte is no end: the fake modem's interpreter may take a while to start.
        while (ps::ComClockMs(kPort) < end) {
            if (!ps::ComReadByteTimeout(kPort, byte, 1000))
                continue;
            if (byte == '\r' || byte == '\n') {
                if (!line.empty())
                    return line;
                continue;
            }
            line.push_back(static_cast<char>(byte));
        }
        return line;
    }
    // The line and the modem with its caller; then the answer as the mailer's wait gives it: RING, ATA, up to the
    // fax reply text.
    void Answer()
    {
        fs::remove(m_dir / "ttyA");
        fs::remove(m_dir / "ttyB");
        ASSERT_TRUE(m_line.Start(
            {{"socat", "pty,raw,echo=0,link=" + (m_dir / "ttyA"), "pty,raw,echo=0,link=" + (m_dir / "ttyB")},
             "",
             m_dir / "socat.log",
             {}}));
        ASSERT_TRUE(peertest::WaitForPath(m_dir / "ttyA", 10000));
        ASSERT_TRUE(peertest::WaitForPath(m_dir / "ttyB", 10000));
        std::string error;
        std::unique_ptr<ps::Line> line = ps::OpenTtyDevice(fs::canonical(m_dir / "ttyA").string(), error);
        ASSERT_TRUE(line) << error;
        ps::ComAttachLine(kPort, std::move(line));
        ASSERT_TRUE(m_modem.Start({{"python3", Bin("fakefaxmodem.py"), m_dir / "ttyB", m_dir / "page.fax", "--ring"},
                                   "",
                                   m_dir / "fakefax.log",
                                   {}}));
        ASSERT_EQ(ModemLine(), "RING");
        ASSERT_EQ(ps::ComWriteBlock(kPort, "ATA\r", 4, 1000), 4u);
        std::string reply;
        do
            reply = ModemLine();
        while (!reply.empty() && reply.find(mailer::FaxReplyText()) == std::string::npos);
        ASSERT_EQ(reply, "+FCON");
    }

    peertest::PeerProcess m_line;
    peertest::PeerProcess m_modem;
};

TEST_F(FaxEfax, TheRemotesPageArrivesAsSentAndBecomesItsImage)
{
    SetSettings(true, true);
    Answer();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(mailer::ReceiveFax(kPort), mailer::kFaxHungUp);
    const std::string folder = CallFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(Bytes(folder + "PAGE0000.FAX"), Bytes(m_dir / "page.fax"));

    const std::vector<Pbm> efix = ReadPbms(Bytes(m_dir / "efix.pbm"));
    ASSERT_EQ(efix.size(), 1u);
    EXPECT_EQ(efix[0].width, 1728);
    const std::vector<Pbm> ours = TiffImages(folder + "pages.tif");
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_EQ(ours[0].width, efix[0].width);
    EXPECT_EQ(ours[0].height, efix[0].height);
    EXPECT_TRUE(ours[0].raster == efix[0].raster);

    const auto mails = Netmail();
    ASSERT_FALSE(mails.empty());
    EXPECT_NE(mails.back().second.find("\rFile: *" + folder + "pages.tif* was created.\r\r_Hint_: Doubleclick"),
              std::string::npos)
        << mails.back().second;
    EXPECT_TRUE(m_receiver.HasLine("Fax successfully converted"));
}

TEST_F(FaxEfax, PagesOfOneFaxBecomeTheImagesOfOneDocument)
{
    // Two pages of the call's folder, the second a copy: two images, both efix's, in page order; without the switch
    // that keeps them the raw pages are gone afterwards.
    const std::string folder = m_dir / "call/";
    fs::create_directories(folder);
    fs::copy_file(m_dir / "page.fax", folder + "PAGE0000.FAX");
    fs::copy_file(m_dir / "page.fax", folder + "PAGE0001.FAX");
    std::string mark;
    EXPECT_EQ(mailer::ConvertFaxToAwd(folder + "PAGE0001.FAX", {}, true, false, mark), mailer::kFaxConverted);
    EXPECT_EQ(mark, "*" + folder + "pages.tif*");
    const std::vector<Pbm> efix = ReadPbms(Bytes(m_dir / "efix.pbm"));
    const std::vector<Pbm> ours = TiffImages(folder + "pages.tif");
    ASSERT_EQ(ours.size(), 2u);
    for (const Pbm& image : ours)
        EXPECT_TRUE(image.raster == efix.at(0).raster);
    EXPECT_FALSE(fs::exists(folder + "PAGE0000.FAX"));
    EXPECT_FALSE(fs::exists(folder + "PAGE0001.FAX"));
    // Switched off: nothing made, the pages stay.
    fs::copy_file(m_dir / "page.fax", folder + "PAGE0000.FAX");
    fs::remove(folder + "pages.tif");
    EXPECT_EQ(mailer::ConvertFaxToAwd(folder + "PAGE0000.FAX", {}, false, false, mark), mailer::kFaxConversionOff);
    EXPECT_FALSE(fs::exists(folder + "pages.tif"));
    EXPECT_TRUE(fs::exists(folder + "PAGE0000.FAX"));
}

}  // namespace
