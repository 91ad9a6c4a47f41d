#pragma once
// A data folder with an outbound and a utility folder, the message catalog, a small nodelist and the headless
// window layer, for the file request dialogs.

#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/address/node_lookup_service.h"
#include "tests/support/temp_dir.h"

namespace freqfix {

class FakeNodes final : public core::NodeLookupService
{
public:
    void Add(int zone, int net, int node, int point, core::NodeInfo info);
    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override;
    int FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&) override;

private:
    std::map<std::tuple<int, int, int, int>, core::NodeInfo> m_nodes;
};

class FreqTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Outbound() const { return m_dir / "Outbound"; }
    std::string Util() const { return m_dir / "Util"; }
    std::string Folder(const std::string& dir_form) const { return Outbound() + "/" + dir_form; }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Boxes() const;

    testsupport::TempDir m_dir;
    FakeNodes m_nodes;
};

}  // namespace freqfix
