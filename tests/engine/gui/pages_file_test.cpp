#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/gui/pages.h"
#include "tests/support/fake_resource_services.h"

namespace {

using PagesFileTest = test_support::ManagerTest;

TEST_F(PagesFileTest, AFileGridReadsItsFirstElementAndGivesTheDocumentBack) {
  put("pages.xml",
      "<?xml version=\"1.0\"?><pages cols=\"2\" rows=\"1\"><i size=\"4 6\"/><i size=\"4 6\"/>"
      "<i size=\"4 6\"/></pages>");
  ASSERT_EQ(openRepository(""), 1);
  VCPages grid;
  grid.loadXmlFile("pages.xml");
  EXPECT_EQ(grid.items.size(), 3u);
  EXPECT_EQ(grid.pageCount, 2);
  VS_RESOURCE* record = manager().find("pages.xml");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->references, 0);
}

TEST_F(PagesFileTest, AMissingFileEndsTheProgram) {
  ASSERT_EXIT(
      {
        VCPages grid;
        grid.loadXmlFile("missing.xml");
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
