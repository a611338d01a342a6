// Opening a folder of photos in the tool's window (offscreen) until every
// entry of the file list shows its small preview, against vipsthumbnail
// making previews of the same size from the same photos, spread the way its
// best users spread a folder: one process per core (as many as the window has
// preview threads), each given an equal share of the files and one libvips
// thread, all started at once (see balancedVipsthumbnail).
// The window opens the folder once (a second opening would find its
// previews made); the peer's figure is the median of three runs. The last
// line is the ratio (goal <= 1.0).
//
// usage: picturetool_preview_bench [number of photos, default 200]
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "BenchRounds.h"
#include "BenchSupport.h"
#include "FillColour.h"
#include "PictureEngine.h"
#include "PictureToolWindow.h"
#include "QtBmpDecoder.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!mh::snapscale::PictureEngine::start()) return 1;
  const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int threads = std::max(1, QThread::idealThreadCount());

  QTemporaryDir work;
  const QString photos = work.path() + "/photos";
  std::printf("generating %d photos of 4000 x 3000 ...\n", count);
  const QStringList files = benchsupport::makePhotos(photos, count);
  mh::snapscale::PictureEngine engine(&mh::snapscale::DecodeBmpWithQt, &mh::snapscale::FillColour::systemColour);
  mh::snapscale::PictureToolWindow window(engine, work.path() + "/settings/");
  window.show();
  window.togglePanel(1);
  QApplication::processEvents();
  bench::PrintLoadAverage("before");
  QElapsedTimer timer;
  timer.start();
  window.showFolder(photos);
  const qint64 listedMs = timer.elapsed();
  while (window.previewsPending() > 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  QApplication::processEvents();
  const double ours = timer.nsecsElapsed() / 1e9;

  const QString vipsthumbnail = QStandardPaths::findExecutable("vipsthumbnail");
  if (vipsthumbnail.isEmpty()) {
    std::printf("vipsthumbnail not installed: comparison skipped\n");
    return 0;
  }
  const QString out = work.path() + "/vt";
  QDir().mkpath(out);
  const std::string size = std::to_string(mh::snapscale::PictureToolWindow::kListPreviewWidth) + "x" +
                           std::to_string(mh::snapscale::PictureToolWindow::kListPreviewHeight);
  std::vector<benchsupport::Measure> runs;
  for (int i = 0; i < 3; ++i)
    runs.push_back(
        benchsupport::balancedVipsthumbnail(vipsthumbnail, files, threads, size, (out + "/%s.jpg").toStdString()));
  const benchsupport::Measure peer = benchsupport::medianOf(runs);
  bench::PrintLoadAverage("after");
  std::printf("\n%d photos 4000 x 3000, previews of %s, %d threads\n", count, size.c_str(), threads);
  std::printf("%-34s %7.3f s (listed after %lld ms)\n", "window: every preview shown", ours, listedMs);
  benchsupport::print("vipsthumbnail, even split", peer, count);
  if (peer.ok) {
    const double r = ours / peer.seconds;
    std::printf("folder previews vs balanced vipsthumbnail: %.2fx (goal <= 1.00)%s\n", r, r <= 1.0 ? "" : "  MISSED");
  }
  return 0;
}
