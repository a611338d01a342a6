// A program without widgets (no desktop dialogs linked) never waits on a
// box: each is answered as if it had been closed.
#include <gtest/gtest.h>

#include "platform/Dialogs.h"

using mh::Dialogs;

TEST(DialogsWithoutDesktop, EveryBoxIsAnsweredAsClosed) {
  EXPECT_EQ(Dialogs::installed(), nullptr);
  // Each button set maps to its closed answer: Cancel even where the box shows no Cancel button
  // (Ok, OkLater), but No for Yes/No.
  const struct {
    Dialogs::Buttons buttons;
    Dialogs::Answer answer;
  } cases[] = {
      {Dialogs::Buttons::Ok, Dialogs::Answer::Cancel},
      {Dialogs::Buttons::OkCancel, Dialogs::Answer::Cancel},
      {Dialogs::Buttons::YesNo, Dialogs::Answer::No},
      {Dialogs::Buttons::YesNoCancel, Dialogs::Answer::Cancel},
      {Dialogs::Buttons::RetryCancel, Dialogs::Answer::Cancel},
      {Dialogs::Buttons::OkLater, Dialogs::Answer::Cancel},
  };
  for (const auto& c : cases)
    EXPECT_EQ(mh::dialogs().message("文本", "标题", Dialogs::Icon::Question, c.buttons), c.answer);

  QString value = "原值";
  // A closed input box reports false and leaves the caller's value as it was.
  EXPECT_FALSE(mh::dialogs().input("提示", "标题", value));
  EXPECT_EQ(value, "原值");
  // Closed file, save and folder pickers give empty paths.
  EXPECT_TRUE(mh::dialogs().openFile("打开", "/tmp", "*.jpg").isEmpty());
  EXPECT_TRUE(mh::dialogs().saveFile("保存", "/tmp", "*.jpg").isEmpty());
  EXPECT_TRUE(mh::dialogs().folder("文件夹", "/tmp").isEmpty());
  // A closed colour picker gives an invalid colour rather than the starting red.
  EXPECT_FALSE(mh::dialogs().color(Qt::red).isValid());
}
