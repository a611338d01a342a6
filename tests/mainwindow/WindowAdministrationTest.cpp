// The window's permission gate: whoever was handed it asks the
// administration in place at the time of asking.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"

using namespace mh;

class WindowAdministrationTest : public MainWindowFixture {};

// Printing is handed the gate before the program's start puts the real
// administration, knowing who logged in, in place of the first one.
TEST_F(WindowAdministrationTest, TheGateAsksTheAdministrationPutInPlaceAfterItWasHandedOut) {
  ASSERT_TRUE(loadWindow());
  PermissionGate& gate = window->permissionGate();
  gateAnswer = false;
  EXPECT_FALSE(gate.checkPermission(ProtectedAction::BillPreview));
  EXPECT_EQ(gates, QStringList{ActionText(ProtectedAction::BillPreview)});

  QStringList asked;
  auto other = std::make_unique<ScriptedAdministration>();
  other->gate = [&asked](ProtectedAction action) {
    asked << ActionText(action);
    return true;
  };
  window->setAdministration(std::move(other));
  EXPECT_TRUE(gate.checkPermission(ProtectedAction::BillPreview));
  EXPECT_EQ(asked, QStringList{ActionText(ProtectedAction::BillPreview)});
  EXPECT_EQ(gates.size(), 1);
}
