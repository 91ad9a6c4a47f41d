#pragma once
// A fresh station folder for the setup dialogs: profile, message-base folder, the shipped catalog and language
// file, the headless window layer and the code pages of a Russian desktop, so both UI languages can be shown.

#include <string>
#include <vector>

#include "tests/core/msgbase/base_fixture.h"

namespace setuptest {

class SetupDialogTest : public fixture::MsgBaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The texts of the boxes shown so far, in UTF-8.
    std::vector<std::string> BoxTexts() const;
    // The profile's value of a key, in UTF-8.
    std::string Key(int section, const std::string& key) const;
    // A UTF-8 text in the ANSI code page the dialogs work in.
    static std::string Ansi(const std::string& utf8);
    static std::string Utf8(const std::string& ansi);
};

}  // namespace setuptest
