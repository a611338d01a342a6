// The key that tells this computer apart: from the first readable machine id, else from the host name.
#include "ComputerIdentifier.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "TempFolder.h"

using mh::launcher::ComputerIdentifier;

TEST(ComputerIdentifier, ComesFromTheFirstReadableMachineIdAndIsAPlainKey) {
  TempFolder dir;
  dir.write("empty-id", "\n");
  dir.write("id-a", "0123456789abcdef0123456789abcdef\n");
  dir.write("id-b", "fedcba9876543210fedcba9876543210\n");

  const QString a = ComputerIdentifier({dir.file("missing"), dir.file("empty-id"), dir.file("id-a")}, "host");
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(a).hasMatch()) << a.toStdString();
  // Stable on one computer, whatever its host name.
  EXPECT_EQ(a, ComputerIdentifier({dir.file("id-a")}, "other-host"));
  // Another machine id is another computer.
  EXPECT_NE(a, ComputerIdentifier({dir.file("id-b")}, "host"));
  // The raw id never shows in the key.
  EXPECT_FALSE(a.contains("0123456789ABCDEF"));

  // No machine id: the host name still tells computers apart.
  const QString h1 = ComputerIdentifier({dir.file("missing")}, "pc-1");
  EXPECT_FALSE(h1.isEmpty());
  EXPECT_NE(h1, ComputerIdentifier({dir.file("missing")}, "pc-2"));
  EXPECT_FALSE(ComputerIdentifier({}, QString()).isEmpty());
}
