#pragma once
// Small pictures made on the spot for the picture tool's tests.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QDir>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "PictureEngine.h"
#include "ShellOpener.h"
#include "TempFolder.h"
#include "ToolGlobals.h"
#include "platform/ScriptedDialogs.h"

namespace testpics {

// A picture with a colour gradient and a dark diagonal, so encoders have
// something real to compress.
inline QImage gradient(int w, int h, bool alpha = false) {
  QImage img(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, qRgba(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x + y) % 256,
                               alpha ? 0 : 255));
  if (!alpha) {
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, 0, w, h);
  }
  return img;
}

inline bool write(const QString& path, int w, int h, const char* format = "JPG", bool alpha = false) {
  return gradient(w, h, alpha).save(path, format, 90);
}

inline QSize sizeOf(const QString& path) { return QImageReader(path).size(); }

inline QByteArray head(const QString& path, int n) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.read(n);
}

// Resets the tool's run-wide state around each test.
struct ToolStateGuard {
  ToolStateGuard() { reset(); }
  ~ToolStateGuard() { reset(); }
  static void reset() {
    mh::snapscale::ResetToolState();
    mh::snapscale::PictureEngine::setPixelLimit(mh::snapscale::PictureEngine::kDefaultPixelLimit);
  }
};

// A batch folder named with blanks and Chinese in a scratch folder, scripted
// boxes, and a shell whose "open" requests are recorded instead of run.
class BatchFolderTest : public ::testing::Test {
 protected:
  explicit BatchFolderTest(QString folderName) : folderName_(std::move(folderName)) {}
  void SetUp() override {
    mh::snapscale::ShellOpener::setHandler([this](const QString& p) {
      opened << p;
      return true;
    });
    QDir().mkpath(folder());
  }
  void TearDown() override { mh::snapscale::ShellOpener::setHandler({}); }
  QString folder() const { return dir.path() + "/" + folderName_; }
  QString in(const QString& name) const { return folder() + "/" + name; }

  ToolStateGuard state;
  TempFolder dir;
  mh::DialogScript script;
  QStringList opened;

 private:
  QString folderName_;
};

}  // namespace testpics
