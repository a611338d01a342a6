// Opens a bill type of 300 blocks with an A4 background picture onto the
// design canvas until the canvas is painted, and saves its template. Each
// has to stay below 200 ms. Prints the median of several runs of each and,
// as the last line, the larger of the two.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchRounds.h"
#include "MainWindow.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "PopupMenus.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "common/MainDatabasePath.h"

namespace {

constexpr int kBlocks = 300;
constexpr int kRuns = 7;

QByteArray a4Scan() {
  // An A4 form scanned at 150 dpi.
  QImage image(1240, 1754, QImage::Format_RGB32);
  image.fill(QColor(250, 248, 240));
  QPainter p(&image);
  p.setPen(QColor(200, 60, 60));
  for (int y = 40; y < image.height(); y += 37) p.drawLine(30, y, image.width() - 30, y);
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 85);
  return bytes;
}

void makeDatabase(const QString& path) {
  QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
  schema.open(QIODevice::ReadOnly);
  auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
  db->executeScript(QString::fromUtf8(schema.readAll()));
  db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, BackgroundPicture) "
                             "VALUES ('01-A', '大表', 210, 297, ?)"),
              {a4Scan()});
  auto tx = db->transaction();
  for (int n = 1; n <= kBlocks; ++n) {
    const double left = 5 + (n % 6) * 33.0;
    const double top = 5 + (n / 6) * 5.6;
    db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], TipText, [隶属票种], DefaultText, LeftMM, TopMM, "
                               "WidthMM, HeightMM, AutoMode, TextAlign, FontFace, FontPoints, StatRole) "
                               "VALUES (?, ?, '01-A', ?, ?, ?, 30, 5, ?, ?, '宋体', 10.5, '0')"),
                {n, QStringLiteral("项目%1").arg(n), QStringLiteral("默认%1").arg(n), left, top,
                 n % 5 == 0 ? QStringLiteral("1/1/%1").arg(n - 1) : QStringLiteral("0/0"), n % 3});
  }
  tx.commit();
  db->close();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  QDir(folder.path()).mkpath(QStringLiteral("data"));
  mh::paths::setProgramFolder(folder.path());
  makeDatabase(mh::MainDatabasePath());
  mh::DialogScript boxes;  // the save's success box is recorded, not shown

  mh::MainWindow window;
  window.resize(1400, 1000);
  window.findChild<mh::PictureBox*>(QStringLiteral("canvasFrame"))->resize(1000, 800);
  window.findChild<mh::PictureBox*>(QStringLiteral("welcomePicture"))->hide();  // the welcome page gives way, as a click in the tree does
  window.show();
  mh::DesignerController& designer = window.designer();
  window.openBill().locked = false;
  // Derived blocks keep their sources: with the save option that asks only
  // blocks without one, no source dialog waits for an answer.
  window.popupMenus().noSourceChoiceOnSaveAction->setChecked(true);

  bench::PrintLoadAverage("before");
  std::vector<double> opens, saves;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer timer;
    timer.start();
    if (!designer.OpenBillType(QStringLiteral("01-A"))) {
      std::printf("the bill type did not open\n");
      return 1;
    }
    // The shown record fills the blocks, as record entry does after an opening.
    for (int n = 1; n <= kBlocks; ++n) designer.blockView(n)->setText(QStringLiteral("第%1项 12,345.67").arg(n));
    // Painted: the canvas with its background and every block's text.
    const QPixmap shown = window.findChild<mh::PictureBox*>(QStringLiteral("canvasFrame"))->grab();
    opens.push_back(timer.nsecsElapsed() / 1e6);
    if (shown.isNull()) return 1;

    window.designer().setBlocksDirty(true);
    timer.restart();
    const bool saved = designer.SaveTemplate();
    saves.push_back(timer.nsecsElapsed() / 1e6);
    if (!saved) {
      std::printf("the template was not saved: %s\n", qPrintable(boxes->messages().join('\n')));
      return 1;
    }
    QCoreApplication::processEvents();  // the views of the last opening go
  }
  const double open = bench::Median(opens);
  const double save = bench::Median(saves);
  bench::PrintLoadAverage("after");
  std::printf("blocks: %d, background %s\n", kBlocks, "1240 x 1754 JPEG");
  std::printf("open until painted: %.1f ms (goal: below 200)\n", open);
  std::printf("template save: %.1f ms (goal: below 200)\n", save);
  std::printf("%.1f\n", std::max(open, save));
  return 0;
}
