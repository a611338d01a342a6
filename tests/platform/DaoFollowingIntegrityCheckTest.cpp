// The integrity check that follows a database file while it is written.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <thread>

#include "TempFolder.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoFollowingIntegrityCheck.h"

using namespace mh::dao;

namespace {

// The bytes of a sound database of several hundred pages: an indexed table,
// so the check has b-trees and an index to compare.
QByteArray soundDatabase(const TempFolder& dir) {
  const QString path = dir.file(QStringLiteral("source.db"));
  {
    auto db = Database::open(path, Database::OpenMode::Create);
    db->execute(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, a TEXT, b TEXT)"));
    db->execute(QStringLiteral("CREATE INDEX t_a ON t (a)"));
    auto tx = db->transaction();
    for (int i = 0; i < 4000; ++i)
      db->execute(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"),
                  {QStringLiteral("客户%1").arg(i * 7919 % 4001), QString(300, QLatin1Char('x'))});
    tx.commit();
  }
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// Writes bytes into path in pieces of piece bytes with pauses, telling the
// check of each one, as a copy does; stops after failAt bytes (as a failed
// copy) when failAt >= 0. The check is told the file will hold claimed bytes
// (bytes.size() when -1).
QString writeFollowed(const QString& path, const QByteArray& bytes, qint64 failAt = -1, qint64 kPiece = 64 << 10,
                      qint64 claimed = -1) {
  FollowingIntegrityCheck check(path, claimed < 0 ? bytes.size() : claimed);
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
  check.written(0);
  bool whole = true;
  for (qint64 at = 0; at < bytes.size(); at += kPiece) {
    if (failAt >= 0 && at >= failAt) {
      whole = false;
      break;
    }
    // The check runs ahead of the writer unless each read waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    out.write(bytes.constData() + at, std::min(kPiece, bytes.size() - at));
    check.written(out.pos());
  }
  out.close();
  check.writeEnded(whole);
  return check.finding();
}

}  // namespace

TEST(FollowingIntegrityCheck, ASoundFileWrittenPieceByPieceIsSoundAndADamagedOneIsNot) {
  TempFolder dir;
  const QByteArray sound = soundDatabase(dir);
  ASSERT_GT(sound.size(), 1 << 20);
  EXPECT_EQ(writeFollowed(dir.file(QStringLiteral("copy.db")), sound), QString());

  // Damaged in the middle and near the start (same size): the engine finds it.
  QByteArray damaged = sound;
  damaged.replace(damaged.size() / 2, 1024, QByteArray(1024, '\xff'));
  damaged.replace(4096 + 100, 1024, QByteArray(1024, '\xff'));
  EXPECT_FALSE(writeFollowed(dir.file(QStringLiteral("damaged.db")), damaged).isEmpty());

  // Not a database at all.
  EXPECT_TRUE(writeFollowed(dir.file(QStringLiteral("text.db")), QByteArray(70000, 'x')).contains(
      QStringLiteral("不是可用的数据库文件")));
}

// The check reads ahead of the page it is asked for: whatever piece sizes
// the writer tells, no page is taken before it is written, and a file
// shorter than it was said to be is not sound.
TEST(FollowingIntegrityCheck, PiecesOfAnySizeAreReadOnlyOnceWritten) {
  TempFolder dir;
  const QByteArray sound = soundDatabase(dir);
  for (const qint64 piece : {qint64(10000), qint64(4608), qint64(300000)})
    EXPECT_EQ(writeFollowed(dir.file(QStringLiteral("copy%1.db").arg(piece)), sound, -1, piece), QString()) << piece;
  const QByteArray cut = sound.left(sound.size() - 3 * 4096);
  EXPECT_FALSE(writeFollowed(dir.file(QStringLiteral("cut.db")), cut, -1, 10000, sound.size()).isEmpty());
}

TEST(FollowingIntegrityCheck, AWriteThatFailsOrIsNeverToldEndsTheCheckWithoutASoundFinding) {
  TempFolder dir;
  const QByteArray sound = soundDatabase(dir);
  EXPECT_FALSE(writeFollowed(dir.file(QStringLiteral("half.db")), sound, sound.size() / 2).isEmpty());
  // Never written, never told: the object still goes without waiting forever.
  { FollowingIntegrityCheck never(dir.file(QStringLiteral("never.db")), 4096); }
  FollowingIntegrityCheck failed(dir.file(QStringLiteral("failed.db")), 4096);
  failed.writeEnded(false);
  EXPECT_FALSE(failed.finding().isEmpty());
}
