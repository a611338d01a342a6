#include <gtest/gtest.h>

#include "common/ShellFolders.h"
#include "common/TextUtil.h"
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

TEST(Utilities, QuickSortPairsMovesValuesWithKeys) {
  QVector<qint32> keys{30, 10, 20}, values{3, 1, 2};
  QuickSortPairs(keys, values, 0, 2);
  EXPECT_EQ(keys, (QVector<qint32>{10, 20, 30}));
  EXPECT_EQ(values, (QVector<qint32>{1, 2, 3}));

  QVector<qint32> one{7}, v1{1};
  QuickSortPairs(one, v1, 0, 0);
  QuickSortPairs(one, v1, 1, 0);
  EXPECT_EQ(one, QVector<qint32>{7});

  // A long sorted list must not exhaust the stack.
  QVector<qint32> big(20000), bv(20000);
  for (int i = 0; i < big.size(); ++i) big[i] = bv[i] = i;
  QuickSortPairs(big, bv, 0, big.size() - 1);
  EXPECT_TRUE(std::is_sorted(big.begin(), big.end()));
}

TEST(Utilities, CutHeadAtSeparator) {
  struct Case { QString text, sep, head, rest; } cases[] = {
      {"A|B|C", "|", "A|", "B|C"},
      {"ABC", "|", "", "ABC"},
      {"A\r\nB", "\r\n", "A\r", "\nB"},  // a longer separator: its tail stays in front
  };
  for (auto c : cases) {
    QString t = c.text;
    EXPECT_EQ(CutHeadAtSeparator(t, c.sep), c.head);
    EXPECT_EQ(t, c.rest);
  }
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
