#pragma once
// A data folder with an outbound tree for the send-list tests, and the mailer's lines recorded.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logs/status_channel.h"
#include "mailer/outbound/send_list.h"
#include "tests/support/temp_dir.h"

namespace outboundfix {

class OutboundTree : public ::testing::Test, public core::StatusReceiver
{
protected:
    void SetUp() override;
    void TearDown() override;
    int OnStatusCommand(const std::string& text) override;

    std::string Outbound() const { return m_dir / "Outbound"; }
    std::string Folder(const std::string& dir_form) const { return Outbound() + "/" + dir_form; }
    std::string Files() const { return m_dir / "files"; }
    // Writes a file, creating its folders.
    void Put(const std::string& path, const std::string& text = "x");
    bool Logged(const std::string& line) const;
    static std::vector<std::string> Paths(const mailer::SendList& list, bool with_marks = true);

    testsupport::TempDir m_dir;
    std::vector<std::string> m_lines;
};

}  // namespace outboundfix
