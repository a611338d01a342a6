// A group of controls made after its window was built takes its proper place in the Tab order.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/FocusChain.h"

// A group of fields made after its window was built takes its place in the
// Tab order after the anchor's last field, not at the end.
TEST(FocusChainTest, ALateGroupTakesItsPlaceInTheTabOrder) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit(QStringLiteral("first"));
  auto* group = new QWidget;
  auto* groupLayout = new QVBoxLayout(group);
  auto* inside1 = new QLineEdit(QStringLiteral("inside1"));
  auto* inside2 = new QLineEdit(QStringLiteral("inside2"));
  groupLayout->addWidget(new QLabel(QStringLiteral("no focus")));
  groupLayout->addWidget(inside1);
  groupLayout->addWidget(inside2);
  auto* last = new QLineEdit(QStringLiteral("last"));
  for (QWidget* w : {static_cast<QWidget*>(first), group, static_cast<QWidget*>(last)}) layout->addWidget(w);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // Made last, placed after the group's last field.
  auto* late = new QWidget(&window);
  auto* lateLayout = new QVBoxLayout(late);
  auto* late1 = new QLineEdit(QStringLiteral("late1"));
  auto* late2 = new QLineEdit(QStringLiteral("late2"));
  lateLayout->addWidget(late1);
  lateLayout->addWidget(late2);
  layout->addWidget(late);
  late->show();
  EXPECT_EQ(&mh::LastControlIn(*group), inside2);
  EXPECT_EQ(&mh::LastControlIn(*late1), late1);
  mh::PlaceInFocusChainAfter(mh::LastControlIn(*group), *late);

  first->setFocus();
  QStringList order{first->text()};
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << static_cast<QLineEdit*>(QApplication::focusWidget())->text();
  }
  EXPECT_EQ(order, (QStringList{"first", "inside1", "inside2", "late1", "late2", "last"}));
}
