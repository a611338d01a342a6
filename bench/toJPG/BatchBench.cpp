// Batch of generated 4000 x 3000 JPEG photos to 800 x 600 JPEG at quality 85:
// this tool's batch conversion against vipsthumbnail and ImageMagick's
// convert, each run as a child process so wall time and peak memory are
// measured the same way. The two comparison tools are not part of the
// product; a missing one is skipped.
//
// usage: toJPG_batch_bench [number of photos, default 50]
#include <vips/vips8>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "BatchConverter.h"
#include "BatchFileList.h"
#include "ToolGlobals.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace mh::snapscale;

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
};

// Runs each command line in turn as a child; wall time of all together and
// the largest peak resident size among them.
Measure runChildren(const std::vector<std::vector<std::string>>& commands) {
  Measure m;
  m.ok = true;
  const auto start = Clock::now();
  for (const auto& cmd : commands) {
    std::vector<char*> argv;
    for (const auto& a : cmd) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return Measure{};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) m.ok = false;
    m.peakKb = std::max(m.peakKb, usage.ru_maxrss);
  }
  m.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return m;
}

// The child side of our own measurement: one batch over the folder.
int runOurBatch(const QString& folder) {
  gOutputFormat = QStringLiteral("JPG");
  gQualityText = QStringLiteral("85");
  gFillEdges = false;
  BatchSizeMode mode;
  mode.mode = BatchSizeMode::WidthHeight;
  mode.width = QStringLiteral("800");
  mode.height = QStringLiteral("600");
  const auto out = BatchConverter::run(folder, BatchFileList::fromFolder(folder, QStringLiteral("*.jpg"), true), mode);
  return out.converted == out.ticked ? 0 : 1;
}

// Photo-like content: smooth colour fields with fine noise, which JPEG
// decoders find about as hard as a real camera picture.
void makePhotos(const QString& folder, int count) {
  const int distinct = std::min(count, 5);
  for (int i = 0; i < distinct; ++i) {
    vips::VImage noise = vips::VImage::gaussnoise(4000, 3000, vips::VImage::option()->set("sigma", 18)->set("seed", i));
    vips::VImage x = vips::VImage::xyz(4000, 3000);
    vips::VImage base = (x[0] * (255.0 / 4000)).bandjoin(x[1] * (255.0 / 3000)).bandjoin((x[0] + x[1]) * (128.0 / 7000) + 40 * i);
    vips::VImage photo = (base + noise.gaussblur(1.2)).cast(VIPS_FORMAT_UCHAR).copy(
        vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    photo.jpegsave(QString(folder + "/photo_%1.jpg").arg(i, 2, 10, QChar('0')).toUtf8().constData(),
                   vips::VImage::option()->set("Q", 92));
  }
  for (int i = distinct; i < count; ++i)
    QFile::copy(QString(folder + "/photo_%1.jpg").arg(i % distinct, 2, 10, QChar('0')),
                QString(folder + "/photo_%1.jpg").arg(i, 2, 10, QChar('0')));
}

void print(const char* name, const Measure& m, int count) {
  if (!m.ok) {
    std::printf("%-16s failed or not run\n", name);
    return;
  }
  std::printf("%-16s %7.2f s  %7.2f photos/s  peak %7.1f MB\n", name, m.seconds, count / m.seconds, m.peakKb / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") {
    QCoreApplication app(argc, argv);
    return runOurBatch(QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication app(argc, argv);
  if (VIPS_INIT(argv[0])) return 1;
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

  QTemporaryDir work;
  const QString photos = work.path() + "/photos";
  QDir().mkpath(photos);
  std::printf("generating %d photos of 4000 x 3000 ...\n", count);
  makePhotos(photos, count);
  QStringList files;
  for (const QString& name : QDir(photos).entryList({"*.jpg"}, QDir::Files, QDir::Name)) files << photos + "/" + name;

  // Warm the file cache so that no tool pays for the first read.
  for (const QString& f : files) {
    QFile in(f);
    in.open(QIODevice::ReadOnly);
    in.readAll();
  }

  const Measure ours = runChildren({{argv[0], "--child", photos.toStdString()}});

  Measure thumb;
  const QString vipsthumbnail = QStandardPaths::findExecutable("vipsthumbnail");
  if (!vipsthumbnail.isEmpty()) {
    const QString out = work.path() + "/vt";
    QDir().mkpath(out);
    std::vector<std::string> cmd{vipsthumbnail.toStdString(), "--size", "800x600!", "-o",
                                 (out + "/%s.jpg[Q=85,subsample_mode=on,strip]").toStdString()};
    for (const QString& f : files) cmd.push_back(f.toStdString());
    thumb = runChildren({cmd});
  } else {
    std::printf("vipsthumbnail not installed: comparison skipped\n");
  }

  Measure magick;
  const QString convert = QStandardPaths::findExecutable("convert");
  if (!convert.isEmpty()) {
    const QString out = work.path() + "/im";
    QDir().mkpath(out);
    std::vector<std::vector<std::string>> cmds;
    for (const QString& f : files)
      cmds.push_back({convert.toStdString(), f.toStdString(), "-resize", "800x600!", "-quality", "85",
                      (out + "/" + QFileInfo(f).fileName()).toStdString()});
    magick = runChildren(cmds);
  } else {
    std::printf("ImageMagick convert not installed: comparison skipped\n");
  }

  std::printf("\n%d photos 4000 x 3000 JPEG -> 800 x 600 JPEG quality 85\n", count);
  print("snapscale batch", ours, count);
  print("vipsthumbnail", thumb, count);
  print("convert -resize", magick, count);
  if (ours.ok && thumb.ok)
    std::printf("speed vs vipsthumbnail: %.2fx (goal >= 1.00)\n", thumb.seconds / ours.seconds);
  if (ours.ok && magick.ok)
    std::printf("speed vs ImageMagick:   %.2fx (goal >= 3.00)\n", magick.seconds / ours.seconds);
  return 0;
}
