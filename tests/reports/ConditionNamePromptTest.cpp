#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "reports/NamePrompt.h"

using namespace mh;

namespace {

// The scripted facade, also noting the text each prompt offered.
class OfferNotingDialogs : public ScriptedDialogs {
 public:
  QStringList offered;
  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override {
    offered << value;
    return ScriptedDialogs::input(prompt, title, value, parent);
  }
};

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
