#include <gtest/gtest.h>

#include "OfferNotingDialogs.h"
#include "reports/NamePrompt.h"

using namespace mh;

namespace {

TEST(ConditionNamePrompt, RefusesBlanksTrimsAndOffersTheLastAnswerUntilACancel) {
  auto facade = std::make_shared<OfferNotingDialogs>();
  const auto previous = Dialogs::installed();
  Dialogs::install(facade);
  NamePrompt prompt;

  facade->inputs << QStringLiteral("   ") << QStringLiteral("  月 报  ");
  EXPECT_EQ(prompt.ask(QStringLiteral("请输入一个名字:")), "月 报");
  EXPECT_EQ(facade->messages(), QStringList({"此处不能为空白"}));
  // The refused blanks stay in the box while it is asked again.
  EXPECT_EQ(facade->offered, QStringList({"", "   "}));

  facade->inputs << QStringLiteral("年报");
  EXPECT_EQ(prompt.ask(QStringLiteral("q")), "年报");
  EXPECT_EQ(facade->offered.last(), "  月 报  ");

  facade->inputs << QString();  // 放弃
  EXPECT_EQ(prompt.ask(QStringLiteral("q")), "");
  EXPECT_EQ(facade->offered.last(), "年报");
  facade->inputs << QString();
  prompt.ask(QStringLiteral("q"));
  EXPECT_EQ(facade->offered.last(), "");

  Dialogs::install(previous);
}

}  // namespace
