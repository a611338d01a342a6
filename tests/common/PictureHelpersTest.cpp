#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "Globals.h"
#include "PictureHelpers.h"
#include "TempFolder.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "common/MainDatabasePath.h"

namespace {

QImage solid(int w, int h, const QColor& color) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(color);
  return img;
}

// A box whose inner area is size, back colour white.
std::unique_ptr<mh::PictureBox> whiteBox(const QSize& size, bool border = false) {
  auto box = std::make_unique<mh::PictureBox>();
  box->setBorder(border);
  box->setInnerSize(size);
  box->setBackColor(Qt::white);
  return box;
}

// The columns of the image that hold the colour in row y.
std::pair<int, int> spanOf(const QImage& img, int y, const QColor& color) {
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x) {
    if (img.pixelColor(x, y) == color) {
      if (first < 0) first = x;
      last = x;
    }
  }
  return {first, last};
}

}  // namespace

TEST(FitRectForImage, FitAndStretchRules) {
  const struct {
    QSize image, box;
    bool fit;
    QRect expected;
  } cases[] = {
      {{200, 100}, {200, 100}, true, {0, 0, 200, 100}},    // exactly the box: own size at (0, 0)
      {{198, 98}, {200, 100}, true, {1, 1, 198, 98}},      // 2 px smaller: centred at (1, 1)
      {{800, 400}, {400, 100}, true, {0, -50, 400, 200}},  // wide: box width, overflows down and up
      {{300, 600}, {200, 200}, true, {50, 0, 100, 200}},   // tall: box height, centred across
      {{300, 300}, {200, 100}, true, {50, 0, 100, 100}},   // square counts as high
      {{50, 50}, {100, 100}, true, {25, 25, 50, 50}},      // smaller keeps its size
      {{51, 51}, {100, 100}, true, {24, 24, 51, 51}},      // (100 - 51) / 2 = 24.5 -> 24
      {{50, 50}, {100, 100}, false, {0, 0, 100, 100}},     // without fit: stretched
      {{0, 50}, {100, 100}, true, QRect()},                // no area: nothing to draw
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mh::fitRectForImage(c.image, c.box, c.fit), c.expected)
        << c.image.width() << "x" << c.image.height() << " in " << c.box.width() << "x" << c.box.height();
  }
}

TEST(FitRectForAspect, FillsTheWidthOrTheHeight) {
  const struct {
    QSize source, target;
    QRect expected;
  } cases[] = {
      {{100, 100}, {300, 200}, {50, 0, 200, 200}},  // a square source fills the height
      {{200, 100}, {300, 200}, {0, 25, 300, 150}},  // wider than high fills the width
      {{10, 40}, {300, 200}, {125, 0, 50, 200}},   // smaller sources are enlarged too
      {{100, 0}, {300, 200}, QRect()},              // no height: nothing
  };
  for (const auto& c : cases) EXPECT_EQ(mh::fitRectForAspect(c.source, c.target), c.expected);
}

TEST(GdiDrawImageFile, DrawsFittedCentredOrStretched) {
  TempFolder tmp;
  const QString smallPath = tmp.file("small.bmp");
  const QString tallPath = tmp.file("tall.jpg");
  ASSERT_TRUE(solid(50, 50, Qt::blue).save(smallPath));
  ASSERT_TRUE(solid(300, 600, Qt::red).save(tallPath, "JPG", 100));

  auto box = whiteBox({100, 100}, true);
  mh::GdiDrawImageFile(smallPath, *box, true);
  EXPECT_EQ(spanOf(box->image(), 50, Qt::blue), std::make_pair(25, 74));
  EXPECT_EQ(box->image().pixelColor(50, 24), QColor(Qt::white));

  box->clear();
  mh::GdiDrawImageFile(smallPath, *box, false);
  EXPECT_EQ(spanOf(box->image(), 0, Qt::blue), std::make_pair(0, 99));
  EXPECT_EQ(box->image().pixelColor(99, 99), QColor(Qt::blue));

  auto square = whiteBox({200, 200});
  mh::GdiDrawImageFile(tallPath, *square, true);
  const QImage shown = square->image();
  EXPECT_EQ(shown.pixelColor(40, 100), QColor(Qt::white));
  EXPECT_EQ(shown.pixelColor(160, 100), QColor(Qt::white));
  EXPECT_GT(shown.pixelColor(60, 100).red(), 200);
  EXPECT_GT(shown.pixelColor(140, 199).red(), 200);
}

TEST(GdiDrawImageFile, MissingOrBrokenFileDrawsNothing) {
  TempFolder tmp;
  tmp.write("broken.jpg", "not a picture");
  mh::DialogScript script;
  auto box = whiteBox({20, 20});
  mh::GdiDrawImageFile(tmp.file("missing.jpg"), *box, true);
  mh::GdiDrawImageFile(tmp.file("broken.jpg"), *box, false);
  EXPECT_EQ(spanOf(box->image(), 10, Qt::white), std::make_pair(0, 19));
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(FitPictureInto, KeepsTheAspectAndClearsTheTarget) {
  auto source = whiteBox({100, 100});
  {
    auto p = source->painter();
    p->fillRect(0, 0, 100, 100, Qt::green);
  }
  auto target = whiteBox({300, 200});
  {
    auto p = target->painter();
    p->fillRect(0, 0, 300, 200, Qt::black);  // old content must go
  }
  mh::FitPictureInto(*source, *target);
  EXPECT_EQ(spanOf(target->image(), 100, Qt::green), std::make_pair(50, 249));
  EXPECT_EQ(target->image().pixelColor(10, 10), QColor(Qt::white));

  auto flat = whiteBox({100, 0});
  mh::FitPictureInto(*flat, *target);  // no area: cleared, no crash
  EXPECT_EQ(spanOf(target->image(), 100, Qt::white), std::make_pair(0, 299));
}

class LoadPictureFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolder_ = mh::paths::programFolder();
    QDir(tmp_.path()).mkpath("temp");
    QDir(tmp_.path()).mkpath("data");
    mh::paths::setProgramFolder(tmp_.path());
    auto db = mh::dao::Database::open(mh::MainDatabasePath(), mh::dao::Database::OpenMode::Create);
    db->executeScript(
        "CREATE TABLE zhong (ID INTEGER PRIMARY KEY, 票据代码 TEXT(50), 票种名称 TEXT(50), PaperWidthMM DOUBLE, "
        "PaperHeightMM DOUBLE, PartNames TEXT(250), NumberCounter TEXT(50), BillNotes TEXT(250), "
        "BackgroundPicture BLOB)");
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    solid(40, 20, Qt::red).save(&buffer, "BMP");
    db->execute("INSERT INTO zhong (票据代码, 票种名称, BackgroundPicture) VALUES (?, ?, ?)",
                {QString("01-1"), QString("有图"), bmp});
    db->execute("INSERT INTO zhong (票据代码, 票种名称) VALUES (?, ?)", {QString("01-2"), QString("无图")});
    db->execute("INSERT INTO zhong (票据代码, 票种名称) VALUES (?, ?)", {QString("O'Brien"), QString("引号")});
    db->close();
  }
  void TearDown() override {
    mh::paths::setProgramFolder(savedFolder_);
  }
  QString tempPicture() const { return tmp_.file("temp/picTemp_Fld.8.bmp"); }

  TempFolder tmp_;
  QString savedFolder_;
};

TEST_F(LoadPictureFieldTest, NullPictureWritesTheNoticeAboveTheMiddle) {
  auto box = whiteBox({400, 300});
  box->hide();
  for (const QString& code : {QString("01-2"), QString("O'Brien")}) {
    box->clear();
    mh::LoadPictureField("zhong", "票据代码", code, 8, *box);
    EXPECT_FALSE(box->isHidden());
    const QImage shown = box->image();
    // The notice sits across the middle, a little above it: ink near the
    // centre line, none in the top and bottom quarters.
    const int textHeight = qRound(box->textSize(QString::fromUtf8(mh::kNoPictureNotice)).height());
    const int top = qRound((300 - textHeight) * 0.45);
    int inked = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        if (shown.pixelColor(x, y) == QColor(Qt::white)) continue;
        ++inked;
        EXPECT_GE(y, top - 1);
        EXPECT_LE(y, top + textHeight + 1);
        EXPECT_GT(x, 100);
        EXPECT_LT(x, 300);
        if (HasFailure()) return;
      }
    EXPECT_GT(inked, 20) << code.toStdString();
  }
}

TEST_F(LoadPictureFieldTest, StoredPictureIsDrawnAndTheTemporaryFileRemoved) {
  auto box = whiteBox({100, 100});
  mh::LoadPictureField("zhong", "票据代码", "01-1", 8, *box);
  EXPECT_EQ(spanOf(box->image(), 50, Qt::red), std::make_pair(30, 69));  // 40 x 20 centred
  EXPECT_EQ(box->image().pixelColor(50, 30), QColor(Qt::white));
  EXPECT_FALSE(QFile::exists(tempPicture()));
}

TEST_F(LoadPictureFieldTest, UnknownCodeLeavesTheBoxAlone) {
  auto box = whiteBox({50, 50});
  {
    auto p = box->painter();
    p->fillRect(0, 0, 50, 50, Qt::yellow);
  }
  mh::LoadPictureField("zhong", "票据代码", "99-9", 8, *box);
  EXPECT_EQ(box->image().pixelColor(25, 25), QColor(Qt::yellow));
  EXPECT_FALSE(QFile::exists(tempPicture()));
}
