// Small helpers: a random number in a range, a text's first piece cut off at a separator; and the file dialog's
// remembered folder and the desktop session's special folders.
#include <gtest/gtest.h>

#include "common/ShellFolders.h"
#include "common/Utilities.h"
#include "platform/ScriptedDialogs.h"
#include "TempFolder.h"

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

// The cut piece ends at the separator's first character; what follows stays.
TEST(Utilities, CutHeadAtSeparatorCutsTheFirstPieceOff) {
  const struct {
    const char* text;
    const char* separator;
    const char* head;
    const char* rest;
  } cases[] = {
      {"甲,乙,丙", ",", "甲,", "乙,丙"},       // A, separator, B, separator, C
      {"甲乙丙", ",", "", "甲乙丙"},            // no separator: nothing cut
      {",乙", ",", ",", "乙"},                  // an empty first piece
      {"甲,", ",", "甲,", ""},                  // nothing after it
      {"甲\r\n乙\r\n丙", "\r\n", "甲\r", "\n乙\r\n丙"},  // a longer separator
      {"aXbxc", "x", "aXbx", "c"},              // compared with case
      {"abc", "X", "", "abc"},
      {"", ",", "", ""},
  };
  for (const auto& c : cases) {
    QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(CutHeadAtSeparator(text, QString::fromUtf8(c.separator)), QString::fromUtf8(c.head)) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
  }
  // Cut again and again, the pieces come off one by one.
  QString list = QStringLiteral("A;B;C");
  QStringList pieces;
  for (QString piece; !(piece = CutHeadAtSeparator(list, QStringLiteral(";"))).isEmpty();) pieces << piece;
  EXPECT_EQ(pieces, QStringList({"A;", "B;"}));
  EXPECT_EQ(list, "C");
}

TEST(ShellFolders, FileDialogRemembersTheLastFolder) {
  DialogScript script;
  dialogs().setLastFolder({});
  script->paths.enqueue("/srv/bills/a.jpg");  // a save dialog may name a new file
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", true), "/srv/bills/a.jpg");
  EXPECT_EQ(dialogs().lastFolder(), "/srv/bills/");
  EXPECT_EQ(ShowFileDialog(nullptr, "", "选择", "*.jpg", false), "");  // cancelled
  EXPECT_EQ(dialogs().lastFolder(), "/srv/bills/");
}

// The classic special folders are those the desktop session names: its user
// folders from user-dirs.dirs and the XDG base folders. Kinds this desktop
// has no folder for, and kinds that are none, give "".
TEST(ShellFolders, SpecialFoldersAreTheDesktopSessionsFolders) {
  TempFolder home;
  const QString config = home.file("cfg"), data = home.file("data"), cache = home.file("cache");
  home.write("cfg/user-dirs.dirs",
             "XDG_DESKTOP_DIR=\"$HOME/桌面\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\nXDG_TEMPLATES_DIR=\"$HOME/模板\"\n");
  const QByteArray saved[] = {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME"),
                              qgetenv("XDG_CACHE_HOME")};
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
  qputenv("XDG_DATA_HOME", data.toLocal8Bit());
  qputenv("XDG_CACHE_HOME", cache.toLocal8Bit());
  using F = SpecialFolder;
  const struct {
    SpecialFolder kind;
    QString folder;
  } cases[] = {
      {F::Desktop, home.file("桌面")},
      {F::StartMenu, data + "/applications"},
      {F::Documents, home.file("文档")},
      {F::StartupPrograms, config + "/autostart"},
      {F::StartMenuPrograms, data + "/applications"},
      {F::DocumentTemplates, home.file("模板")},
      {F::ApplicationData, data},
      {F::Cache, cache},
      {F::Favourites, ""},
      {F::RecentDocuments, ""},
      {F::SendTo, ""},
      {F::NetworkNeighbourhood, ""},
      {F::PrinterNeighbourhood, ""},
      {F::Cookies, ""},
      {F::History, ""},
      {F::Controls, ""},
      {F::SystemLibraries, "/usr/lib"},
      {F::SystemLibraries32, "/usr/lib"},
  };
  for (const auto& c : cases) EXPECT_EQ(SpecialFolderPath(c.kind), c.folder) << "kind " << int(c.kind);
  EXPECT_FALSE(SpecialFolderPath(F::Fonts).isEmpty());
  EXPECT_TRUE(SpecialFolderPath(F::Temporary).endsWith('/'));
  qputenv("HOME", saved[0]);
  for (const auto& [name, value] : {std::pair{"XDG_CONFIG_HOME", saved[1]}, std::pair{"XDG_DATA_HOME", saved[2]},
                                    std::pair{"XDG_CACHE_HOME", saved[3]}})
    value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
}
