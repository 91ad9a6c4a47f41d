#pragma once
// A station for the transfer tests: the handshake tests' station with its inbound and TEMP folders made, the
// session log and the shared status of the session cleared before and after each test.

#include <string>

#include "tests/mailer/support/emsi_station.h"

namespace mailertest {

class TransferStation : public EmsiStation
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Inbound() const;
    std::string Temp() const;
    // A file of the size with bytes from the seed; its path.
    std::string MakeFile(const std::string& path, std::size_t size, unsigned seed = 1);
    std::string SessionLog();
};

}  // namespace mailertest
