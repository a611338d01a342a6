// The rows a new main database is delivered with (admin, its first password, one rights row per listed action)
// and an operator's signature picture read back from the operator table.
#include <QBuffer>
#include <QImage>

#include "AdminFixture.h"
#include "admin/DeliveredRows.h"
#include "admin/InitialPassword.h"
#include "admin/Operators.h"
#include "admin/RightsTable.h"
#include "admin/UserSignature.h"
#include "platform/PictureBox.h"

using namespace admintest;

namespace {

// Adds nothing to AdminFixture; the tests below use its database through db() and its addOperator
// helper.
class DeliveredRowsTest : public AdminFixture {};

}  // namespace

TEST_F(DeliveredRowsTest, SeedsAdminRightsAndLoginRowOnce) {
  auto main = db();
  mh::admin::SeedDeliveredRows(*main);
  // Running the seeding twice is what shows it is idempotent: every count below must match a
  // single run.
  mh::admin::SeedDeliveredRows(*main);  // a second run adds nothing

  EXPECT_EQ(main->scalar(QStringLiteral("SELECT COUNT(*) FROM usr")).toInt(), 1);
  EXPECT_TRUE(mh::admin::VerifyUserPassword(*main, QStringLiteral("admin"), QStringLiteral("907590")).right());
  EXPECT_TRUE(mh::admin::AdminHasInitialPassword(*main));

  const auto& actions = mh::admin::GatedActions();
  // canshu holds one row for each gated action plus one more, and the distinct ID2 count below
  // shows that no two of those rows share an ID2.
  EXPECT_EQ(main->scalar(QStringLiteral("SELECT COUNT(*) FROM canshu")).toInt(), actions.size() + 1);
  EXPECT_EQ(main->scalar(QStringLiteral("SELECT COUNT(DISTINCT ID2) FROM canshu")).toInt(), actions.size() + 1);
  for (const auto& a : actions)
    EXPECT_EQ(mh::admin::IsActionUnprotected(*main, mh::ActionText(a.action)), a.openWhenDelivered)
        << mh::ActionText(a.action).toStdString();
  // This action text is checked on its own and must stay protected in a freshly delivered
  // database.
  EXPECT_FALSE(mh::admin::IsActionUnprotected(*main, QStringLiteral("用户信息与登录设置")));
  EXPECT_FALSE(mh::admin::IsLoginWaived(*main));

}

TEST(DeliveredActionListTest, SeededRowsMatchTheDeliveredList) {
  // MH_SOURCE_DIR is joined to the literal at compile time, so the list is read from the source
  // tree.
  QFile file(QStringLiteral(MH_SOURCE_DIR "/program/billcan.txt.utf8"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the delivered action list is missing: " << file.fileName().toStdString();
  QStringList lines;
  // Trimming drops blank lines and any trailing carriage returns, so the file's line endings add
  // no entries.
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
  QStringList seeded;
  for (const auto& a : mh::admin::GatedActions()) seeded.append(mh::ActionText(a.action));
  // QStringList equality compares element by element, so the order of the file and of GatedActions
  // must agree too.
  EXPECT_EQ(lines, seeded);
}

TEST_F(DeliveredRowsTest, SignaturePictureOnlyForOperatorsWhoHaveOne) {
  addOperator(QStringLiteral("admin"), QStringLiteral("secret99"), QStringLiteral("9"));
  addOperator(QStringLiteral("li"), QStringLiteral("ordinary1"), QStringLiteral("1"));
  // A 120 x 40 white picture is encoded as BMP bytes in memory and written into SignaturePicture
  // for li only.
  QImage signature(120, 40, QImage::Format_RGB32);
  signature.fill(Qt::white);
  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  signature.save(&buffer, "BMP");
  db()->execute(QStringLiteral("UPDATE usr SET SignaturePicture=? WHERE [姓名]='li'"), {bmp});

  QImage picture;
  EXPECT_TRUE(mh::admin::LoadUserSignature(QStringLiteral("li"), picture));
  EXPECT_EQ(picture.size(), QSize(120, 40));
  EXPECT_FALSE(mh::admin::LoadUserSignature(QStringLiteral("admin"), picture));
  // The failed lookup clears the output, so the picture from li's earlier load does not survive.
  EXPECT_TRUE(picture.isNull());
  EXPECT_FALSE(mh::admin::LoadUserSignature(QStringLiteral("nobody"), picture));
  EXPECT_FALSE(mh::admin::LoadUserSignature(QStringLiteral(" li"), picture));  // looked up as passed
  mh::PictureBox box;
  EXPECT_TRUE(mh::admin::LoadUserSignature(QStringLiteral("li"), box));
  EXPECT_EQ(box.picture().size(), QSize(120, 40));

  // A damaged picture is no picture, not a crash.
  db()->execute(QStringLiteral("UPDATE usr SET SignaturePicture=? WHERE [姓名]='li'"), {QByteArray("BMnot")});
  // The bytes begin like a BMP header but cannot be decoded, so the load reports no picture.
  EXPECT_FALSE(mh::admin::LoadUserSignature(QStringLiteral("li"), picture));
}
