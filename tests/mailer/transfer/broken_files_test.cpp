// The broken-file table of the TEMP folder: at most eight partial files kept, the oldest erased for a ninth,
// records of files that have gone freed for new ones; the table's bytes read by python3's struct.
#include <gtest/gtest.h>

#include <filesystem>

#include "mailer/transfer/broken_files.h"
#include "tests/mailer/transfer/transfer_station.h"
#include "tests/support/peer.h"

namespace {

namespace fs = std::filesystem;
using mailertest::TransferStation;

class BrokenFiles : public TransferStation
{
protected:
    std::string Table() const { return Temp() + "/$TMPFILE.$$$"; }
    // The records as python3 reads them: "name time" per used record, "-" per free one.
    std::string Decoded()
    {
        const auto r = testsupport::RunPeer({"python3", "-c",
                                             "import struct,sys\n"
                                             "b=open(sys.argv[1],'rb').read()\n"
                                             "assert len(b)==500\n"
                                             "for i in range(10):\n"
                                             "  name,t,rest=struct.unpack_from('<30si16s',b,i*50)\n"
                                             "  assert rest==bytes(16)\n"
                                             "  n=name.split(b'\\0')[0].decode()\n"
                                             "  print(n+' '+str(t) if n else '-')\n",
                                             Table()});
        EXPECT_EQ(r.exit_code, 0) << r.output;
        return r.output;
    }
};

TEST_F(BrokenFiles, TheNinthErasesTheOldest)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    for (int i = 0; i < 8; ++i)
        MakeFile(Temp() + "/BAD-XFER.00" + std::to_string(i), 10);
    mailer::ScanBrokenFiles(1000);
    EXPECT_EQ(Decoded(), "BAD-XFER.000 1000\nBAD-XFER.001 1000\nBAD-XFER.002 1000\nBAD-XFER.003 1000\n"
                         "BAD-XFER.004 1000\nBAD-XFER.005 1000\nBAD-XFER.006 1000\nBAD-XFER.007 1000\n-\n-\n");

    // Later calls see the same files: nothing changes, the first-seen times stay.
    mailer::ScanBrokenFiles(2000);
    EXPECT_EQ(Decoded().substr(0, 18), "BAD-XFER.000 1000\n");

    // One of them is finished and moved away; a ninth and a tenth come.
    fs::remove(Temp() + "/BAD-XFER.003");
    MakeFile(Temp() + "/BAD-XFER.008", 10);
    mailer::ScanBrokenFiles(3000);
    EXPECT_EQ(Decoded(), "BAD-XFER.000 1000\nBAD-XFER.001 1000\nBAD-XFER.002 1000\nBAD-XFER.008 3000\n"
                         "BAD-XFER.004 1000\nBAD-XFER.005 1000\nBAD-XFER.006 1000\nBAD-XFER.007 1000\n-\n-\n");
    MakeFile(Temp() + "/BAD-XFER.009", 10);
    mailer::ScanBrokenFiles(4000);
    EXPECT_FALSE(fs::exists(Temp() + "/BAD-XFER.000"));
    EXPECT_TRUE(fs::exists(Temp() + "/BAD-XFER.001"));
    EXPECT_EQ(Decoded().substr(0, 18), "BAD-XFER.009 4000\n");
    EXPECT_TRUE(m_receiver.HasLine("Erasing broken file BAD-XFER.000"));
}

TEST_F(BrokenFiles, AShortOrMissingTableAndLongNames)
{
    ASSERT_TRUE(testsupport::RequirePeer("python3"));
    testsupport::WriteFileText(Table(), std::string(37, '\0'));  // cut short: read as free records
    MakeFile(Temp() + "/" + std::string(29, 'L'), 1);
    MakeFile(Temp() + "/" + std::string(30, 'M'), 1);  // does not fit a record: left alone
    fs::create_directories(Temp() + "/SUBDIR");
    mailer::ScanBrokenFiles(77);
    EXPECT_EQ(Decoded(), std::string(29, 'L') + " 77\n-\n-\n-\n-\n-\n-\n-\n-\n-\n");
    EXPECT_TRUE(fs::exists(Temp() + "/" + std::string(30, 'M')));
}

}  // namespace
