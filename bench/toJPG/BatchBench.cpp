// The picture tool against vipsthumbnail, each as child processes so wall
// time and peak memory are measured the same way:
// - the batch: generated 4000 x 3000 JPEG photos to 800 x 600 JPEG at quality
//   85, against vipsthumbnail run by xargs on as many processes as there are
//   cores (one libvips thread each), which is the same work on the same cores;
// - the logo call of the main program: snapscale "<photo>" /q85/w80/h54/r0
//   against vipsthumbnail -s 80x54! on the same photo.
// ImageMagick's convert is shown too when installed. None of the peers is part
// of the product; a missing one is skipped.
//
// usage: toJPG_batch_bench [number of photos, default 50]
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "BatchConverter.h"
#include "BatchFileList.h"
#include "BenchSupport.h"
#include "ToolGlobals.h"

namespace {

using namespace mh::snapscale;
using namespace benchsupport;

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

void ratio(const char* what, const Measure& ours, const Measure& peer, double goal, bool memory = false) {
  if (!ours.ok || !peer.ok) return;
  const double r = memory ? double(ours.peakKb) / double(peer.peakKb) : ours.seconds / peer.seconds;
  std::printf("%-44s %.2fx (goal <= %.2f)%s\n", what, r, goal, r <= goal ? "" : "  MISSED");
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
  const int cores = std::max(1, QThread::idealThreadCount());

  QTemporaryDir work;
  const QString photos = work.path() + "/photos";
  std::printf("generating %d photos of 4000 x 3000 ...\n", count);
  const QStringList files = makePhotos(photos, count);

  const Measure ours = bestOf(3, {argv[0], "--child", photos.toStdString()});
  const QString vipsthumbnail = QStandardPaths::findExecutable("vipsthumbnail");
  Measure thumb, single;
  if (!vipsthumbnail.isEmpty()) {
    const QString out = work.path() + "/vt";
    QDir().mkpath(out);
    const std::string pattern = (out + "/%s.jpg[Q=85,subsample_mode=on,strip]").toStdString();
    for (int i = 0; i < 3; ++i) {
      const Measure m = parallelVipsthumbnail(vipsthumbnail, files, cores, "800x600!", pattern);
      if (!thumb.ok || (m.ok && m.seconds < thumb.seconds)) thumb = m;
    }
    std::vector<std::string> cmd{vipsthumbnail.toStdString(), "--size", "800x600!", "-o", pattern};
    for (const QString& f : files) cmd.push_back(f.toStdString());
    single = runChild(cmd);
  } else {
    std::printf("vipsthumbnail not installed: comparison skipped\n");
  }

  Measure magick;
  const QString convert = QStandardPaths::findExecutable("convert");
  if (!convert.isEmpty()) {
    const QString out = work.path() + "/im";
    QDir().mkpath(out);
    const auto start = Clock::now();
    magick.ok = true;
    for (const QString& f : files) {
      const Measure m = runChild({convert.toStdString(), f.toStdString(), "-resize", "800x600!", "-quality", "85",
                                  (out + "/" + QFileInfo(f).fileName()).toStdString()});
      magick.ok = magick.ok && m.ok;
      magick.peakKb = std::max(magick.peakKb, m.peakKb);
    }
    magick.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }

  // The logo call: one photo to 80 x 54, the tool started as the main program
  // starts it (without a screen here).
  Measure logo, logoPeer;
  const QString logoFile = work.path() + "/CORP_LOGO.jpg";
  QFile::copy(files.first(), logoFile);
  logo = bestOf(7, {MH_SNAPSCALE_EXE, "\"" + logoFile.toStdString() + "\"", "/q85/w80/h54/r0"},
                {"QT_QPA_PLATFORM=offscreen"});
  if (!vipsthumbnail.isEmpty())
    logoPeer = bestOf(7, {vipsthumbnail.toStdString(), "-s", "80x54!", "-o",
                          (work.path() + "/%s_vt.jpg[Q=85,strip]").toStdString(), logoFile.toStdString()});

  std::printf("\n%d photos 4000 x 3000 JPEG -> 800 x 600 JPEG quality 85, %d cores\n", count, cores);
  print("snapscale batch", ours, count);
  print("vipsthumbnail, xargs -P cores", thumb, count);
  print("vipsthumbnail, one process", single, count);
  print("convert -resize, one by one", magick, count);
  std::printf("\nlogo call, one photo -> 80 x 54\n");
  print("snapscale /q85/w80/h54/r0", logo, 1);
  print("vipsthumbnail -s 80x54!", logoPeer, 1);
  std::printf("\n");
  ratio("batch time vs parallel vipsthumbnail:", ours, thumb, 1.0);
  ratio("batch peak memory vs parallel vipsthumbnail:", ours, thumb, 1.5, true);
  ratio("logo call time vs vipsthumbnail:", logo, logoPeer, 1.1);
  return 0;
}
