#include "tests/mailer/transfer/transfer_station.h"

#include <filesystem>
#include <random>

#include "core/lang/ui_language.h"
#include "core/settings/base_paths.h"
#include "mailer/status/session_status.h"
#include "mailer/transfer/session_log.h"

namespace mailertest {

void TransferStation::SetUp()
{
    EmsiStation::SetUp();
    std::filesystem::create_directories(Temp());
    mailer::DeleteSessionLog();
    mailer::MailerAbortState() = mailer::kAbortNone;
    mailer::ReceiveSkipRequest() = mailer::kSkipNone;
}

void TransferStation::TearDown()
{
    mailer::DeleteSessionLog();
    mailer::MailerAbortState() = mailer::kAbortNone;
    mailer::ReceiveSkipRequest() = mailer::kSkipNone;
    core::SetUiLanguage(core::kLangEnglish);
    EmsiStation::TearDown();
}

std::string TransferStation::Inbound() const
{
    return core::InboundPath();
}

std::string TransferStation::Temp() const
{
    return core::InboundPath() + "/TEMP";
}

std::string TransferStation::MakeFile(const std::string& path, std::size_t size, unsigned seed)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    testsupport::WriteFileBytes(path, bytes);
    return path;
}

std::string TransferStation::SessionLog()
{
    mailer::FlushSessionLog();
    const std::string path = m_dir / "session.log";
    return std::filesystem::exists(path) ? testsupport::ReadFileText(path) : std::string();
}

}  // namespace mailertest
