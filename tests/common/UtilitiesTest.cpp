#include <gtest/gtest.h>

#include "common/ShellFolders.h"
#include "common/Utilities.h"
#include "platform/ScriptedDialogs.h"

#include <QSet>
#include <algorithm>

using namespace mh;

TEST(Utilities, RandomBetweenStaysInRangeAndCoversIt) {
  QSet<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int r = RandomBetween(100, 109);
    ASSERT_GE(r, 100);
    ASSERT_LE(r, 109);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 10);
  EXPECT_EQ(RandomBetween(5, 5), 5);
}

TEST(ShellFolders, FileDialogRemembersTheLastFolder) {
  DialogScript script;
  gLastFolder.clear();
  script->paths.enqueue("/srv/bills/a.jpg");  // a save dialog may name a new file
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", true), "/srv/bills/a.jpg");
  EXPECT_EQ(gLastFolder, "/srv/bills/");
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", false), "");  // cancelled
  EXPECT_EQ(gLastFolder, "/srv/bills/");
  EXPECT_EQ(SpecialFolderPath(3), "");
  EXPECT_TRUE(SpecialFolderPath(-12).endsWith('/'));
}
