#pragma once
// A station for the outbound queue tests: a data folder with its profile and outbound, boss lines from a few
// fields, and a nodelist that knows the systems a test lists.

#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "core/address/node_lookup_service.h"
#include "tests/support/temp_dir.h"

namespace queuefix {

class FakeNodelist final : public core::NodeLookupService
{
public:
    // By zone, net, node and point: system name and phone.
    std::map<std::tuple<int, int, int, int>, std::pair<std::string, std::string>> systems;

    int FindNodeByAddress(int zone, int net, int node, int point, core::NodeInfo& out) override;
    int FindNodesByName(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesBySubstring(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
    int FindNodesByWords(std::string_view, int& count, std::vector<core::NodeInfo>&) override;
};

struct Boss
{
    std::string name;
    std::string address;
    std::string phone;
    std::string own;
    std::string password;
    std::string not_queued;  // field 21
};

class QueueStation : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetBosses(const std::vector<Boss>& bosses);
    std::string Outbound() const { return m_dir / "Outbound"; }
    std::string Folder(const std::string& dir_form) const { return Outbound() + "/" + dir_form; }
    // Writes a file into an outbound folder, creating the folder.
    void Put(const std::string& dir_form, const std::string& name, const std::string& text = "x");

    testsupport::TempDir m_dir;
    FakeNodelist m_nodes;
};

}  // namespace queuefix
