// Linked into the test programs that look at message boxes: the catalog's boxes are installed for the whole
// run, as the program installs them at start-up, so a message reaches the window layer's box log.
#include <gtest/gtest.h>

#include "core/catalog/catalog_boxes.h"
#include "core/catalog/message_reporter.h"

namespace {

class CatalogBoxesEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { core::SetMessageReporter(&core::CatalogBoxes()); }
    void TearDown() override { core::SetMessageReporter(nullptr); }
};

::testing::Environment* const g_catalog_boxes = ::testing::AddGlobalTestEnvironment(new CatalogBoxesEnvironment);

}  // namespace
