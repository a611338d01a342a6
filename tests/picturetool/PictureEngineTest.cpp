// The picture tool's engine: exact box sizes with or without fill bands, every output format and quality, damaged,
// oversized and BMP pictures, and save errors, a full disk included.
#include <vips/vips8>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "BmpWriter.h"
#include "FillColour.h"
#include "PictureEngine.h"
#include "SmallDisk.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;

namespace {

const qint32 kRed = FillColour::fromColor(QColor(255, 0, 0));

// Chroma sampling of the first component of a baseline JPEG (0x22 = 4:2:0).
int lumaSampling(const QByteArray& jpeg) {
  for (int i = 2; i + 11 < jpeg.size(); ++i)
    if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) == 0xC0 || uchar(jpeg[i + 1]) == 0xC2))
      return uchar(jpeg[i + 11]);
  return -1;
}

bool near(QRgb a, QColor b, int tolerance = 12) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

}  // namespace

class PictureEngineTest : public ::testing::Test {
 protected:
  TempFolder dir;
  mh::DialogScript script;
  mh::snapscale::PictureEngine engine = testpics::windowEngine();
};

TEST_F(PictureEngineTest, BoxSizeIsExactWithAndWithoutBands) {
  struct Case { int w, h, W, H; bool fill; } cases[] = {
      {1000, 500, 800, 800, true},  {600, 800, 800, 600, true}, {800, 600, 400, 300, true},
      {800, 600, 400, 400, false},  {1001, 667, 333, 97, false}, {1001, 667, 333, 97, true},
      {37, 23, 1, 1, false},        {3, 2, 997, 13, true},       {640, 480, 16000, 3, false},
  };
  for (const auto& c : cases) {
    const QString src = dir.file(QString("src_%1x%2.png").arg(c.w).arg(c.h));
    ASSERT_TRUE(testpics::write(src, c.w, c.h, "PNG"));
    const ResizedPicture p = engine.resizeToBox(src, c.W, c.H, c.fill, kRed);
    ASSERT_FALSE(p.isNull()) << c.w << "x" << c.h << " -> " << c.W << "x" << c.H;
    EXPECT_EQ(p.width(), c.W) << c.w << "x" << c.h << " -> " << c.W << "x" << c.H;
    EXPECT_EQ(p.height(), c.H) << c.w << "x" << c.h << " -> " << c.W << "x" << c.H;
  }
}

TEST_F(PictureEngineTest, LetterboxBandsCarryTheFillColourAndStretchHasNone) {
  const QString src = dir.file("wide.png");
  ASSERT_TRUE(testpics::write(src, 1000, 500, "PNG"));
  const QString boxed = dir.file("boxed.png");
  ASSERT_TRUE(PictureEngine::savePictureAs(engine.resizeToBox(src, 800, 800, true, kRed), boxed, "png", "85"));
  const QImage b(boxed);
  ASSERT_EQ(b.size(), QSize(800, 800));
  EXPECT_TRUE(near(b.pixel(400, 100), Qt::red));   // band above
  EXPECT_TRUE(near(b.pixel(400, 700), Qt::red));   // band below
  EXPECT_FALSE(near(b.pixel(400, 400), Qt::red));  // the picture
  EXPECT_FALSE(near(b.pixel(400, 205), Qt::red));  // picture starts at y = 200

  const QString stretched = dir.file("stretched.png");
  ASSERT_TRUE(PictureEngine::savePictureAs(engine.resizeToBox(src, 800, 800, false, kRed), stretched, "PNG", "85"));
  const QImage s(stretched);
  EXPECT_FALSE(near(s.pixel(400, 2), Qt::red));
  EXPECT_FALSE(near(s.pixel(400, 797), Qt::red));
}

TEST_F(PictureEngineTest, EveryFormatIsWrittenAndReadsBackAtItsSize) {
  const QString src = dir.file("photo 照片.jpg");
  ASSERT_TRUE(testpics::write(src, 640, 480));
  const ResizedPicture p = engine.resizeToBox(src, 321, 123, false, kRed);
  struct Case { const char* format; QByteArray magic; } cases[] = {
      {"", QByteArray("\xFF\xD8\xFF", 3)}, {"jpg", QByteArray("\xFF\xD8\xFF", 3)},
      {"PNG", QByteArray("\x89PNG", 4)},    {"gif", "GIF8"}, {"bmp", "BM"}};
  for (const auto& c : cases) {
    const QString out = dir.file(QString("out[1]_%1.%2").arg(c.format, c.format));
    ASSERT_TRUE(PictureEngine::savePictureAs(p, out, c.format, "85")) << c.format;
    EXPECT_EQ(testpics::head(out, int(c.magic.size())), c.magic) << c.format;
    EXPECT_EQ(testpics::sizeOf(out), QSize(321, 123)) << c.format;
  }
}

TEST_F(PictureEngineTest, QualityIsHonouredAndChromaStaysHalvedAtEveryQuality) {
  const QString src = dir.file("q.png");
  ASSERT_TRUE(testpics::write(src, 800, 600, "PNG"));
  const ResizedPicture p = engine.resizeToBox(src, 800, 600, false, kRed);
  qint64 previous = 0;
  for (const char* q : {"10", "50", "85", "100"}) {
    const QString out = dir.file(QString("q%1.jpg").arg(q));
    ASSERT_TRUE(PictureEngine::savePictureAs(p, out, "JPG", q));
    const qint64 size = QFileInfo(out).size();
    EXPECT_GT(size, previous) << "quality " << q;
    previous = size;
    EXPECT_EQ(lumaSampling(testpics::head(out, 4096)), 0x22) << "quality " << q;
  }
  struct Case { const char* text; int quality; } cases[] = {
      {"85", 85}, {" 40 ", 40}, {"0", 1}, {"255", 100}, {"abc", 85}, {"", 85}, {"99.5", 100}};
  for (const auto& c : cases) EXPECT_EQ(PictureEngine::qualityForEncoder(c.text), c.quality) << c.text;
}

TEST_F(PictureEngineTest, TransparencyBecomesTheFillColourInJpegAndBmp) {
  const QString src = dir.file("clear.png");
  ASSERT_TRUE(testpics::write(src, 40, 30, "PNG", true));
  const ResizedPicture p = engine.resizeToBox(src, 20, 15, false, kRed);
  for (const char* format : {"JPG", "BMP"}) {
    const QString out = dir.file(QString("clear.%1").arg(format));
    ASSERT_TRUE(PictureEngine::savePictureAs(p, out, format, "90"));
    EXPECT_TRUE(near(QImage(out).pixel(10, 7), Qt::red, 20)) << format;
  }
}

// The tool's own BMP file is the one Qt's writer makes of the same pixels,
// byte for byte, for every row padding (widths 1 to 4 and a wider one).
TEST(BmpWriterTest, WritesTheFileQtsWriterWrites) {
  for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 5), QSize(37, 11)}) {
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 7 % 256, y * 23 % 256, (x + y) * 5 % 256));
    QByteArray qts;
    QBuffer buffer(&qts);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    QByteArray packed;  // rows without padding, as the engine hands them over
    for (int y = 0; y < size.height(); ++y)
      packed.append(reinterpret_cast<const char*>(image.constScanLine(y)), size.width() * 3);
    EXPECT_EQ(BmpWriter::rgb24(reinterpret_cast<const uchar*>(packed.constData()), size.width(), size.height()), qts)
        << size.width() << "x" << size.height();
  }
  const uchar pixel[3] = {1, 2, 3};
  EXPECT_TRUE(BmpWriter::rgb24(pixel, 0, 1).isEmpty());
  EXPECT_TRUE(BmpWriter::rgb24(pixel, 1, -1).isEmpty());
}

TEST_F(PictureEngineTest, NoPictureOrDamagedPictureDrawsNothingAndLeavesNoStaleOutput) {
  dir.write("notes.txt", "just some text");
  ASSERT_TRUE(testpics::write(dir.file("good.jpg"), 400, 300));
  QByteArray cut = dir.read("good.jpg");
  cut.truncate(cut.size() / 2);
  dir.write("broken.jpg", cut);
  for (const char* name : {"notes.txt", "broken.jpg", "missing.jpg"})
    EXPECT_TRUE(engine.resizeToBox(dir.file(name), 40, 30, false, kRed).isNull()) << name;
  EXPECT_FALSE(engine.pictureSize(dir.file("notes.txt")).isValid());
  EXPECT_TRUE(engine.resizeToBox(dir.file("good.jpg"), 0, 30, false, kRed).isNull());

  // A stale output of an earlier run is gone after a save that could not be made.
  dir.write("stale(40x30).JPG", "old");
  EXPECT_FALSE(PictureEngine::savePictureAs(ResizedPicture(), dir.file("stale(40x30).JPG"), "", "85"));
  EXPECT_FALSE(QFile::exists(dir.file("stale(40x30).JPG")));
  EXPECT_TRUE(script->shown.isEmpty());
}

// What the batch folder's list marks: the header's verdict, and a JPEG
// without its end marker (cut off in copying) is no picture there although
// its header alone is sound.
TEST_F(PictureEngineTest, ListCheckAlsoRefusesAJpegCutOffBeforeItsEnd) {
  ASSERT_TRUE(testpics::write(dir.file("good.jpg"), 400, 300));
  ASSERT_TRUE(testpics::write(dir.file("good.png"), 40, 30, "PNG"));
  const QByteArray jpeg = dir.read("good.jpg");
  dir.write("cut.jpg", jpeg.left(jpeg.size() / 2));
  dir.write("trailer.jpg", jpeg + QByteArray(3000, 'x'));  // bytes after the end, as some cameras write
  dir.write("notes.jpg", "just some text");
  dir.write("bomb.gif", testpics::gifBomb());
  struct Case {
    const char* name;
    PictureProblem header, list;
  };
  const Case cases[] = {{"good.jpg", PictureProblem::None, PictureProblem::None},
                        {"good.png", PictureProblem::None, PictureProblem::None},
                        {"trailer.jpg", PictureProblem::None, PictureProblem::None},
                        {"cut.jpg", PictureProblem::None, PictureProblem::NotAPicture},
                        {"notes.jpg", PictureProblem::NotAPicture, PictureProblem::NotAPicture},
                        {"bomb.gif", PictureProblem::TooLarge, PictureProblem::TooLarge},
                        {"missing.jpg", PictureProblem::Missing, PictureProblem::Missing}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine.check(dir.file(c.name)).problem, c.header) << c.name;
    EXPECT_EQ(engine.checkForList(dir.file(c.name)).problem, c.list) << c.name;
  }
  EXPECT_TRUE(engine.resizeToBox(dir.file("cut.jpg"), 40, 30, false, kRed).isNull()) << "its conversion fails too";
  EXPECT_FALSE(engine.resizeToBox(dir.file("trailer.jpg"), 40, 30, false, kRed).isNull());
}

TEST_F(PictureEngineTest, UnwritableTargetShowsTheSaveErrorBox) {
  ASSERT_TRUE(testpics::write(dir.file("a.jpg"), 40, 30));
  const ResizedPicture p = engine.resizeToBox(dir.file("a.jpg"), 20, 15, false, kRed);
  EXPECT_FALSE(PictureEngine::savePictureAs(p, dir.file("no/such/folder/a.jpg"), "JPG", "85"));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(script->shown[0].text.startsWith("在保存图片的过程中发生错误：\r\n\r\n错误号： "));
  EXPECT_EQ(script->shown[0].title, "错误");
}

// Run only as the other process of the test below, in a mount namespace of
// its own: a picture saved onto a disk too small for it.
TEST_F(PictureEngineTest, DISABLED_SaveOntoAFullDisk) {
  const mhtest::SmallDisk disk(dir.file("small"), "16k");
  ASSERT_TRUE(disk.mounted());
  ASSERT_TRUE(testpics::write(dir.file("a.jpg"), 400, 300));
  const ResizedPicture p = engine.resizeToBox(dir.file("a.jpg"), 400, 300, false, kRed);
  // 360,000 bytes of pixels.
  EXPECT_FALSE(PictureEngine::savePictureAs(p, dir.file("small/a.bmp"), "BMP", "85"));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].text, "在保存图片的过程中发生错误：\r\n\r\n错误号： 2\r\n错误描述： 磁盘已满，没有剩余空间：" +
                                       dir.file("small/a.bmp"));
  // Nothing half written is left.
  EXPECT_EQ(QDir(dir.file("small")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(PictureEngineFullDisk, ASaveOntoAFullDiskNamesTheCauseInChinese) {
  mhtest::RunAloneInAMountNamespace(QStringLiteral("PictureEngineTest.DISABLED_SaveOntoAFullDisk"));
}

TEST_F(PictureEngineTest, SizesAreThoseOfTheUprightPicture) {
  ASSERT_TRUE(PictureEngine::start());
  vips::VImage img = vips::VImage::black(60, 20, vips::VImage::option()->set("bands", 3));
  img = img.copy();
  img.set("orientation", 6);  // stored sideways: a viewer shows it 20 x 60
  const QString path = dir.file("sideways.jpg");
  img.jpegsave(path.toUtf8().constData());
  EXPECT_EQ(engine.pictureSize(path), QSize(20, 60));
  const ResizedPicture p = engine.resizeToBox(path, 10, 30, true, kRed);
  EXPECT_EQ(QSize(p.width(), p.height()), QSize(10, 30));
}

TEST_F(PictureEngineTest, PicturesAboveThePixelLimitAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize claimed;
  };
  const Case cases[] = {{"bomb.gif", testpics::gifBomb(), {65535, 65535}},
                        {"huge.png", testpics::pngClaiming(30000, 30000), {30000, 30000}},
                        {"forged.jpg", testpics::jpegClaiming(65500, 65500), {65500, 65500}}};
  for (const Case& c : cases) {
    dir.write(c.name, c.bytes);
    const PictureCheck check = engine.check(dir.file(c.name));
    EXPECT_EQ(check.problem, PictureProblem::TooLarge) << c.name;
    EXPECT_EQ(check.size, c.claimed) << c.name;
    EXPECT_FALSE(engine.pictureSize(dir.file(c.name)).isValid()) << c.name;
  }
  // Nothing is decoded for the conversion nor for the thumbnail (the 16 GB
  // GIF is left to the memory-limited run of the program).
  for (const char* name : {"huge.png", "forged.jpg"}) {
    EXPECT_TRUE(engine.resizeToBox(dir.file(name), 80, 54, false, kRed).isNull()) << name;
    EXPECT_TRUE(engine.fitted(dir.file(name), 80, 54).isNull()) << name;
  }

  // The limit counts the stored pixels: a picture exactly at it is read.
  ASSERT_TRUE(testpics::write(dir.file("at.png"), 200, 100, "PNG"));
  ASSERT_TRUE(testpics::write(dir.file("above.png"), 201, 100, "PNG"));
  engine.setPixelLimit(200 * 100);
  EXPECT_TRUE(engine.check(dir.file("at.png")).ok());
  EXPECT_FALSE(engine.fitted(dir.file("at.png"), 20, 10).isNull());
  EXPECT_EQ(engine.check(dir.file("above.png")).problem, PictureProblem::TooLarge);
  EXPECT_TRUE(engine.fitted(dir.file("above.png"), 20, 10).isNull());
  // The limit is this engine's own: another one keeps the default.
  EXPECT_TRUE(testpics::windowEngine().check(dir.file("above.png")).ok());
}

TEST_F(PictureEngineTest, JpegWithMissingPixelDataFailsButStrayBytesBetweenSegmentsDoNot) {
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(testpics::gradient(400, 300).save(&buffer, "JPG", 90));
  }
  // Cut in the middle of its data and closed with an end marker: the decoder
  // would only warn and fill the rest grey.
  dir.write("cut.jpg", jpeg.left(jpeg.size() / 2) + QByteArray::fromHex("ffd9"));
  // Three stray bytes before the quantisation tables: every pixel is there.
  const qsizetype dqt = jpeg.indexOf(QByteArray::fromHex("ffdb"));
  dir.write("stray.jpg", jpeg.left(dqt) + QByteArray::fromHex("001122") + jpeg.mid(dqt));

  for (int run = 0; run < 5; ++run) {  // the decoder runs on several threads
    EXPECT_TRUE(engine.resizeToBox(dir.file("cut.jpg"), 200, 150, false, kRed).isNull());
    EXPECT_TRUE(engine.fitted(dir.file("cut.jpg"), 100, 75).isNull());
  }
  const ResizedPicture stray = engine.resizeToBox(dir.file("stray.jpg"), 200, 150, false, kRed);
  ASSERT_FALSE(stray.isNull());
  const QImage expected = testpics::gradient(400, 300).scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_TRUE(near(PictureEngine::toImage(stray).pixel(190, 10), QColor(expected.pixel(190, 10)), 20));
}

TEST_F(PictureEngineTest, PipesAndDevicesAreNeverOpenedAndAreNoPicture) {
  ASSERT_EQ(::mkfifo(dir.file("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", dir.file("zero.jpg")));
  for (const char* name : {"pipe.jpg", "zero.jpg"}) {
    EXPECT_EQ(engine.check(dir.file(name)).problem, PictureProblem::NotAFile) << name;
    EXPECT_TRUE(engine.resizeToBox(dir.file(name), 20, 10, false, kRed).isNull()) << name;
    EXPECT_TRUE(engine.fitted(dir.file(name), 20, 10).isNull()) << name;
  }
  EXPECT_EQ(engine.check(dir.file("missing.jpg")).problem, PictureProblem::Missing);
}

// BMP pictures as other programs write them: 8 bits with a palette, 24 bits
// top-down with padded rows, 32 bits whose fourth byte is no alpha, and
// run-length coded. Each is converted at its own size to PNG and read back
// by Qt's PNG reader; the pixels are those written into the file.
TEST_F(PictureEngineTest, BmpPicturesConvertWithTheirOwnPixels) {
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
  const QByteArray palette = QByteArray::fromHex("0000ff00" "00ff0000" "ff000000");  // red, green, blue
  struct Case {
    const char* name;
    QByteArray file;
    QSize size;
    QList<QRgb> pixels;  // row by row from the top
  } cases[] = {
      // 3 x 2, bottom row first, each row padded to 4 bytes.
      {"8bit.bmp", testpics::bmpFile(3, 2, 8, 0, palette, QByteArray::fromHex("02010000" "00010200")), {3, 2},
       {red, green, blue, blue, green, red}},
      // 3 x 2 top-down (negative height), 9 bytes a row padded to 12.
      {"24bit.bmp",
       testpics::bmpFile(3, -2, 24, 0, {},
                         QByteArray::fromHex("1e140a" "3c3228" "5a5046" "000000" "ffffff" "000000" "204080" "000000")),
       {3, 2},
       {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90), qRgb(255, 255, 255), qRgb(0, 0, 0),
        qRgb(128, 64, 32)}},
      // 2 x 2, bottom row first; the fourth byte is 0 and must not make the
      // picture transparent.
      {"32bit.bmp", testpics::bmpFile(2, 2, 32, 0, {}, QByteArray::fromHex("03020100" "06050400" "3264c800" "07080900")),
       {2, 2},
       {qRgb(200, 100, 50), qRgb(9, 8, 7), qRgb(1, 2, 3), qRgb(4, 5, 6)}},
      // Run-length coded: two red pixels, end of row, two blue, end of picture.
      {"rle8.bmp", testpics::bmpFile(2, 2, 8, 1, palette, QByteArray::fromHex("0200" "0000" "0202" "0000" "0001")),
       {2, 2},
       {blue, blue, red, red}},
  };
  for (const auto& c : cases) {
    dir.write(c.name, c.file);
    const QString src = dir.file(c.name);
    ASSERT_TRUE(engine.check(src).ok()) << c.name;
    EXPECT_EQ(engine.pictureSize(src), c.size) << c.name;
    const QString out = dir.file(QString(c.name) + ".png");
    ASSERT_TRUE(PictureEngine::savePictureAs(engine.resizeToBox(src, c.size.width(), c.size.height(), false, kRed), out,
                                             "PNG", "85"))
        << c.name;
    const QImage back(out, "PNG");
    ASSERT_EQ(back.size(), c.size) << c.name;
    for (int i = 0; i < int(c.pixels.size()); ++i) {
      const QPoint at(i % c.size.width(), i / c.size.width());
      EXPECT_EQ(back.pixel(at), c.pixels[i] | 0xFF000000u) << c.name << " at " << at.x() << "," << at.y();
    }
  }
  // Scaled and letterboxed like any other picture.
  const ResizedPicture big = engine.resizeToBox(dir.file("24bit.bmp"), 300, 300, true, kRed);
  EXPECT_EQ(QSize(big.width(), big.height()), QSize(300, 300));
}

// A BMP whose header makes no sense or whose pixel data ends early is no
// picture; one that claims more pixels than the limit is refused from its
// header, also when run-length coding keeps the file tiny.
TEST_F(PictureEngineTest, DamagedOrOversizedBmpIsRefusedFromItsHeader) {
  const QByteArray rows = QByteArray::fromHex("1e140a3c32280000" "5a5046ffffff0000");  // 2 x 2, 24 bits, rows of 8 bytes
  struct Case {
    const char* name;
    QByteArray file;
    PictureProblem problem;
  } cases[] = {
      {"cut.bmp", testpics::bmpFile(2, 2, 24, 0, {}, rows).chopped(4), PictureProblem::NotAPicture},
      {"bits.bmp", testpics::bmpFile(2, 2, 7, 0, {}, rows), PictureProblem::NotAPicture},
      {"nowidth.bmp", testpics::bmpFile(0, 2, 24, 0, {}, rows), PictureProblem::NotAPicture},
      {"header.bmp", testpics::bmpFile(2, 2, 24, 0, {}, rows).left(20), PictureProblem::NotAPicture},
      // Run-length data that stops after the first row, with no end mark.
      {"rlecut.bmp", testpics::bmpFile(2, 2, 8, 1, QByteArray::fromHex("0000ff00"), QByteArray::fromHex("02000000")),
       PictureProblem::NotAPicture},
      {"bomb.bmp", testpics::bmpFile(20000, 20000, 8, 1, QByteArray::fromHex("0000ff00"), QByteArray::fromHex("0001")),
       PictureProblem::TooLarge},
  };
  for (const auto& c : cases) {
    dir.write(c.name, c.file);
    EXPECT_EQ(engine.check(dir.file(c.name)).problem, c.problem) << c.name;
    EXPECT_TRUE(engine.resizeToBox(dir.file(c.name), 40, 30, false, kRed).isNull()) << c.name;
  }
  EXPECT_EQ(engine.check(dir.file("bomb.bmp")).size, QSize(20000, 20000));
}
