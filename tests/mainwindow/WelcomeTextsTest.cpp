// The welcome page's hot areas: each one's heading, message and explanation of its own.
#include <gtest/gtest.h>

#include <QStringList>

#include "WelcomeTexts.h"

using namespace mh;

namespace {

struct HotAreaCase {
  WelcomeHotArea area;
  const char* heading;
  const char* messageTitle;  // "" = the area opens the wizard, no message
  const char* messageStart;
};

}  // namespace

// Each hot area shows its own heading and, pressed, its own message; the two
// that open the wizard have none. The explanation is the area's own: no two
// areas share one.
TEST(WelcomeTexts, EachHotAreaHasItsOwnHeadingAndMessage) {
  const HotAreaCase cases[] = {
      {WelcomeHotArea::BillCategories, "基础工作之1 - 设置票据所属大类", "", ""},
      {WelcomeHotArea::BillTypes, "基础工作之2 - 设置具体票据", "", ""},
      {WelcomeHotArea::PrintBlocks, "基础工作之3 - 设置票据打印字块", "添加字块",
       "点开左侧“全部已使用票据”选定一种票据后，点“解锁”，\r\n就可以随心所欲设置各种字块了。"},
      {WelcomeHotArea::RecordEntry, "日常应用 - 数据录入", "票据录入",
       "点开左侧“全部已使用票据”选定一种票据后，\r\n就可以进可以进行日常的票据录入了。"},
      {WelcomeHotArea::Query, "日常应用 - 数据查询", "自由查询",
       "点开左侧“全部已使用票据”选定一种票据后，\r\n如已保存录入的票据，就可以进行“查询”了。"},
      {WelcomeHotArea::PreviewAndPrint, "打印与报表 - 预览与打印", "愉快打印",
       "点开左侧“全部已使用票据”选定一种票据后，可以随时“预览和打印”。"},
      {WelcomeHotArea::Reports, "打印与报表 - 统计报表", "轻松报表",
       "点开左侧“全部已使用票据”选定一种票据后，\r\n如已保存录入的票据，就可以进入“报表向导”了。"},
  };
  ASSERT_EQ(std::size(cases), kWelcomeHotAreas.size());
  QStringList texts;
  for (const HotAreaCase& c : cases) {
    const int i = WelcomeHotAreaIndex(c.area);
    EXPECT_EQ(welcome::HotAreaHeading(c.area), QString::fromUtf8(c.heading)) << i;
    EXPECT_EQ(welcome::HotAreaMessageTitle(c.area), QString::fromUtf8(c.messageTitle)) << i;
    if (*c.messageTitle == '\0')
      EXPECT_TRUE(welcome::HotAreaMessage(c.area).isEmpty()) << i;
    else
      EXPECT_TRUE(welcome::HotAreaMessage(c.area).startsWith(QString::fromUtf8(c.messageStart))) << i;
    EXPECT_FALSE(welcome::HotAreaText(c.area).isEmpty()) << i;
    EXPECT_FALSE(texts.contains(welcome::HotAreaText(c.area))) << i;
    texts << welcome::HotAreaText(c.area);
  }
  EXPECT_TRUE(welcome::HotAreaText(WelcomeHotArea::BillCategories).startsWith(QStringLiteral("我在日常生活中会遇到各类单据")));
  EXPECT_TRUE(welcome::HotAreaText(WelcomeHotArea::Reports).startsWith(QStringLiteral("不只是取代票据手写！")));
}
