// Lays out the delivered parts of the program folder that are not built from
// code elsewhere: the working folders, the GBK text files and the pictures of
// the default skin (drawn here, so the repository holds no binary art).
//
//   mh_make_program_folder <program folder> <folder of the UTF-8 sources>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "platform/Gbk.h"

namespace {

struct Picture {
  const char* name;  // relative to the skin folder
  int width;
  int height;
  const char* label;
  int digitRoom = 0;  // pixels kept free of the label at the bottom
};

// The main window writes the insertion mode's digit 15 pixels above the
// bottom edge of the new-record and new-block buttons: their labels stand
// above that line.
constexpr int kModeDigitRoom = 15;

// The pictures of the default skin, by the names the windows load them by.
const Picture kSkinPictures[] = {
    {"1.jpg", 300, 96, ""},
    {"2.jpg", 400, 96, ""},
    {"3.jpg", 680, 96, ""},
    {"formback.jpg", 520, 360, ""},
    {"login.jpg", 360, 80, "墨衡票印通"},
    {"guide.jpg", 145, 265, "向导"},
    {"AN/rt01.jpg", 56, 48, "票据"},
    {"AN/rt02-0.jpg", 56, 48, "锁定"},
    {"AN/rt02-1.jpg", 56, 48, "解锁"},
    {"AN/rt03.jpg", 56, 48, "新增", kModeDigitRoom},
    {"AN/rt03-1.jpg", 40, 32, "新增", kModeDigitRoom},
    {"AN/rt04.jpg", 56, 48, "方式"},
    {"AN/rt05.jpg", 56, 48, "保存"},
    {"AN/rt05-1.jpg", 56, 48, "保存"},
    {"AN/rt06.jpg", 56, 48, "选项"},
    {"AN/rt07.jpg", 56, 48, "校准"},
    {"AN/rt08.jpg", 56, 48, "打印"},
    {"AN/rt09.jpg", 56, 48, "工具"},
    {"AN/rt10.jpg", 56, 48, "帮助"},
    {"AN/data01.jpg", 40, 32, "首条"},
    {"AN/data02.jpg", 40, 32, "上条"},
    {"AN/data03.jpg", 40, 32, "下条"},
    {"AN/data04.jpg", 40, 32, "末条"},
    {"AN/data07.jpg", 40, 32, "删除"},
    {"AN/data07-1.jpg", 40, 32, "去重"},
    {"AN/data08.jpg", 40, 32, "条件"},
    {"AN/data09.jpg", 40, 32, "报表"},
    {"AN/RPT01-1.jpg", 40, 32, "导出"},
    {"AN/RPT01-2.jpg", 40, 32, "导入"},
    {"AN/RPT_Bat.jpg", 40, 32, "批打"},
    {"AN/rpt01.jpg", 40, 32, "Excel"},
    {"AN/rpt02.jpg", 40, 32, "方案"},
    {"AN/rpt03.jpg", 40, 32, "保存"},
    {"AN/rpt04.jpg", 40, 32, "删除"},
    {"AN/rpt05.jpg", 40, 32, "关闭"},
    {"AN/recov0.jpg", 81, 17, "恢复"},
    {"AN/recov1.jpg", 81, 17, "恢复"},
    {"AN/pjgl-open.jpg", 72, 24, "打开"},
    {"AN/pjgl-clear.jpg", 72, 24, "清除"},
    {"AN/pjgl-del.jpg", 72, 24, "删除"},
    {"AN/Qu.jpg", 20, 20, "?"},
    {"AN/tuij.jpg", 48, 20, "推荐"},
    {"AN/beginPrt.jpg", 72, 28, "打印"},
    {"AN/closePrt.jpg", 72, 28, "关闭"},
    {"AN/logo.jpg", 96, 72, "单位"},
    {"AN/tool-clerk.jpg", 96, 72, "用户"},
    {"AN/tool-clerk.VIP.jpg", 96, 72, "权限"},
    {"AN/tool-bk.jpg", 96, 72, "备份"},
    {"AN/tool-re.jpg", 96, 72, "恢复"},
    {"AN/tool-in.jpg", 96, 72, "导入"},
    {"AN/tool-out.jpg", 96, 72, "导出"},
    {"AN/snapscale.jpg", 96, 72, "缩图"},
};

QImage draw(int w, int h, const QString& label, const QColor& from, const QColor& to, int digitRoom = 0) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  p.fillRect(img.rect(), g);
  if (!label.isEmpty()) {
    QFont f(QStringLiteral("WenQuanYi Zen Hei"));
    f.setPixelSize(std::max(9, std::min(h / 2, w / std::max<int>(2, label.size() + 1))));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 60, 110));
    p.drawText(QRect(0, 0, w, h - digitRoom), Qt::AlignCenter, label);
  }
  p.setPen(QColor(120, 140, 180));
  p.drawRect(0, 0, w - 1, h - 1);
  return img;
}

// A tool bar of the designer: one picture whose buttons are areas laid over
// it, so every area must show what it does.
struct BarButton {
  int left;  // pixels
  int width;
  const char* label;
};

// The alignment bar: ten equal areas, in the order of its commands.
const BarButton kAlignBar[] = {{0, 40, "顶齐"},   {40, 40, "中齐"},   {80, 40, "底齐"},  {120, 40, "左齐"},
                               {160, 40, "居中"}, {200, 40, "右齐"},  {240, 40, "横匀"}, {280, 40, "纵匀"},
                               {320, 40, "等宽"}, {360, 40, "等高"}};
// The nudge bar: the areas the designer lays over it (given there in twips).
const BarButton kNudgeBar[] = {{4, 25, "※"},   {40, 26, "←"},   {68, 24, "↑"},   {93, 24, "↓"},  {118, 24, "→"},
                               {149, 27, "宽+"}, {178, 34, "高+"}, {216, 27, "宽-"}, {244, 34, "高-"}};

template <size_t N>
QImage drawBar(int w, int h, const BarButton (&buttons)[N]) {
  QImage img = draw(w, h, QString(), QColor(250, 252, 255), QColor(205, 220, 245));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f(QStringLiteral("WenQuanYi Zen Hei"));
  f.setPixelSize(12);
  f.setBold(true);
  p.setFont(f);
  for (const BarButton& b : buttons) {
    p.setPen(QColor(40, 60, 110));
    p.drawText(QRect(b.left, 0, b.width, h), Qt::AlignCenter, QString::fromUtf8(b.label));
    p.setPen(QColor(170, 185, 215));
    p.drawLine(b.left + b.width, 3, b.left + b.width, h - 4);
  }
  return img;
}

// The welcome page. The main window lays its heading and text labels and
// seven transparent hot areas over this picture at fixed places (in twips of
// the page; 15 twips a pixel): the picture shows each hot area as a link
// where it lies, and keeps the place of the two labels plain, so the text
// shown there never runs over anything drawn.
struct WelcomeLink {
  QRect twips;
  const char* label;
};
const WelcomeLink kWelcomeLinks[] = {
    {{1560, 5040, 1455, 495}, "设置票据大类"}, {{1440, 5760, 1695, 495}, "设置具体票据"},
    {{1320, 6480, 2055, 615}, "设置打印字块"}, {{4800, 4200, 1935, 735}, "数据录入"},
    {{4680, 5760, 2055, 735}, "数据查询"},     {{7800, 2280, 2175, 735}, "预览与打印"},
    {{7800, 3600, 2175, 855}, "统计报表"},
};
// The heading label (600, 1080, 6375 x 375) and the text label (600, 1560,
// 6375 x 1575), with a margin.
const QRect kWelcomeTextTwips(480, 960, 6615, 2295);
// The three groups of links, each headed above its first link.
struct WelcomeGroup {
  QRect twips;
  const char* label;
};
const WelcomeGroup kWelcomeGroups[] = {{{1320, 4500, 2055, 360}, "基础工作"},
                                       {{4680, 3700, 2055, 360}, "日常应用"},
                                       {{7800, 1800, 2175, 360}, "打印与报表"}};

QRect pixelsOf(const QRect& twips) {
  return QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}

QImage drawWelcome() {
  QImage img = draw(760, 480, QString(), QColor(232, 240, 252), QColor(180, 200, 235));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f(QStringLiteral("WenQuanYi Zen Hei"));
  f.setBold(true);
  // The picture's own caption, above the labels' place.
  f.setPixelSize(26);
  p.setFont(f);
  p.setPen(QColor(40, 60, 110));
  p.drawText(QRect(32, 12, 600, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("欢迎使用墨衡票印通"));
  // The labels' place: plain, a little lighter than the page.
  p.fillRect(pixelsOf(kWelcomeTextTwips), QColor(246, 249, 255));
  f.setPixelSize(15);
  p.setFont(f);
  p.setPen(QColor(70, 90, 140));
  for (const WelcomeGroup& g : kWelcomeGroups)
    p.drawText(pixelsOf(g.twips), Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(g.label));
  f.setPixelSize(14);
  p.setFont(f);
  for (const WelcomeLink& link : kWelcomeLinks) {
    const QRect r = pixelsOf(link.twips).adjusted(1, 1, -2, -2);
    p.setPen(QColor(20, 60, 140));
    p.setBrush(QColor(40, 100, 190));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QString::fromUtf8(link.label));
  }
  return img;
}

bool writeGbkText(const QString& source, const QString& target) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(in.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));  // the files are Windows text
  QFile out(target);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return out.write(mh::gbk::encode(text)) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: mh_make_program_folder <program folder> <sources>\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString sources = QString::fromLocal8Bit(argv[2]);
  const QString skin = QStringLiteral("skin/默认皮肤");
  for (const QString& d : {QStringLiteral("temp"), QStringLiteral("tools"), QStringLiteral("DLL"),
                           QStringLiteral("data"), skin + QStringLiteral("/AN")}) {
    if (!root.mkpath(d)) {
      std::fprintf(stderr, "cannot create %s\n", qPrintable(root.filePath(d)));
      return 1;
    }
  }
  bool ok = writeGbkText(sources + QStringLiteral("/billcan.txt.utf8"), root.filePath(QStringLiteral("billcan.txt")));
  ok = writeGbkText(sources + QStringLiteral("/hlp.txt.utf8"), root.filePath(QStringLiteral("hlp.txt"))) && ok;
  // The category file is delivered with its section and no category yet; the
  // categories made later live in it, so a file already there is kept.
  const QString categories = root.filePath(QStringLiteral("billsort.ini"));
  if (!QFile::exists(categories)) {
    QFile out(categories);
    ok = out.open(QIODevice::WriteOnly) && out.write(mh::gbk::encode(QStringLiteral("[票据种类]\r\n"))) >= 0 && ok;
  }

  for (const Picture& pic : kSkinPictures) {
    const QString path = root.filePath(skin + QLatin1Char('/') + QString::fromUtf8(pic.name));
    const bool button = QString::fromUtf8(pic.name).startsWith(QLatin1String("AN/"));
    const QImage img = draw(pic.width, pic.height, QString::fromUtf8(pic.label),
                            button ? QColor(250, 252, 255) : QColor(232, 240, 252),
                            button ? QColor(205, 220, 245) : QColor(180, 200, 235), pic.digitRoom);
    ok = img.save(path, "JPG", 92) && ok;
  }
  ok = drawWelcome().save(root.filePath(skin + QStringLiteral("/intro.jpg")), "JPG", 92) && ok;
  ok = drawBar(400, 28, kAlignBar).save(root.filePath(skin + QStringLiteral("/AN/possel.jpg")), "JPG", 92) && ok;
  ok = drawBar(282, 28, kNudgeBar).save(root.filePath(skin + QStringLiteral("/AN/posmove.jpg")), "JPG", 92) && ok;
  ok = draw(80, 54, QStringLiteral("墨衡"), QColor(255, 246, 230), QColor(240, 200, 150))
           .save(root.filePath(QStringLiteral("skin/LOGO.jpg")), "JPG", 92) && ok;
  if (!ok) {
    std::fprintf(stderr, "could not lay out every file of %s\n", qPrintable(root.path()));
    return 1;
  }
  return 0;
}
