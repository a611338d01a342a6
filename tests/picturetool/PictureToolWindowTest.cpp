// The tool's window driven offscreen: one picture opened and converted, and
// a folder batch cancelled after its first picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QElapsedTimer>
#include <functional>
#include <QTimer>
#include <QTest>

#include "BatchDialogs.h"
#include "BatchPanel.h"
#include "BatchProgressDialog.h"
#include "BatchRenameDialog.h"
#include "BatchSizeDialog.h"
#include "FileChecker.h"
#include "ScriptedSizeDialog.h"
#include "PicturePreview.h"
#include "PictureToolMenus.h"
#include "PictureToolWindow.h"
#include "SettingsDialog.h"
#include "SinglePicturePanel.h"
#include "TestPictures.h"
#include "platform/DialogPlacement.h"

using namespace mh::snapscale;

namespace {
// Lets events run until done says so or the time is up.
bool waitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
}  // namespace

class BMP2JPGTest : public testpics::BatchFolderTest {
 protected:
  BMP2JPGTest() : BatchFolderTest("照片 window") {}
  QString settingsFolder;
  void SetUp() override {
    BatchFolderTest::SetUp();
    settingsFolder = dir.file("settings/");
  }
};

TEST_F(BMP2JPGTest, OpensAPictureAndConvertsItBesideItself) {
  ASSERT_TRUE(testpics::write(in("p.jpg"), 400, 300));
  dir.write("照片 window/notes.txt", "not a picture");
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  EXPECT_FALSE(window.singlePicture().convertButton->isEnabled());
  EXPECT_EQ(window.sideBar().openPanel(), PictureToolWindow::Panel::SinglePicture);

  int shown = 0;
  QObject::connect(&window, &PictureToolWindow::previewShown, [&] { ++shown; });
  script->paths.enqueue(in("p.jpg"));
  window.choosePicture();
  ASSERT_TRUE(waitFor([&] { return shown > 0; }));
  EXPECT_EQ(window.singlePicture().widthEdit->text(), "200");
  EXPECT_EQ(window.singlePicture().heightEdit->text(), "150");
  EXPECT_EQ(window.preview().picture->size(), QSize(200, 150));
  ASSERT_TRUE(window.singlePicture().convertButton->isEnabled());
  // The picture's folder is listed, nothing ticked, and the text file is
  // marked as no picture once the list has been checked.
  ASSERT_EQ(window.batch().fileList->count(), 2);
  EXPECT_EQ(window.batch().fileList->item(0)->text(), "notes.txt");
  EXPECT_EQ(window.batch().fileList->item(0)->checkState(), Qt::Unchecked);
  ASSERT_TRUE(waitFor([&] { return window.batch().checker().pending() == 0; }));
  EXPECT_EQ(window.batch().files().kind(0), FileListModel::Kind::NotPicture);
  EXPECT_EQ(window.batch().files().kind(1), FileListModel::Kind::Picture);

  // Typing a width keeps the proportions.
  window.singlePicture().widthEdit->setText("");
  window.singlePicture().widthEdit->insert("100");
  EXPECT_EQ(window.singlePicture().heightEdit->text(), "75");
  window.convertPicture();
  EXPECT_EQ(testpics::sizeOf(in("p(100x75).JPG")), QSize(100, 75));
  ASSERT_NE(script->last(), nullptr);
  EXPECT_TRUE(script->last()->text.startsWith("转换成功！"));
  EXPECT_TRUE(script->last()->text.endsWith("是否就打开它吗？"));
  EXPECT_TRUE(opened.isEmpty()) << "answered No";
}

// A wide picture's thumbnail lies centred on the box's own background
// colour; the bands above and below it show no gradient.
TEST_F(BMP2JPGTest, TheThumbnailBoxIsClearedToItsBackgroundColour) {
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(in("wide.png")));
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  int shown = 0;
  QObject::connect(&window, &PictureToolWindow::previewShown, [&] { ++shown; });
  script->paths.enqueue(in("wide.png"));
  window.choosePicture();
  ASSERT_TRUE(waitFor([&] { return shown > 0; }));
  QLabel* box = window.singlePicture().thumbnailPicture;
  // As the screen shows it, the panel's painting behind the box included.
  const QImage shot = window.grab().toImage();
  const QRect inner(box->mapTo(&window, box->contentsRect().topLeft()), box->contentsRect().size());
  const QColor background = box->palette().color(QPalette::Button);
  // 133 pixels across: the picture is 133 x 33, rows 50 to 82 of the box.
  for (const QPoint p : {QPoint(10, 5), QPoint(66, 40), QPoint(120, 95), QPoint(66, inner.height() - 3)})
    EXPECT_EQ(shot.pixelColor(inner.topLeft() + p), background) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(2, 66), QPoint(66, 66), QPoint(inner.width() - 3, 66)}) {
    const QColor c = shot.pixelColor(inner.topLeft() + p);
    EXPECT_TRUE(c.blue() > 200 && c.red() < 60 && c.green() < 60) << p.x() << "," << p.y();
  }
}

TEST_F(BMP2JPGTest, SizeRowsFitTheSideBarWithoutOverlapping) {
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  QCoreApplication::processEvents();
  QWidget* panel = window.singlePicture().widthEdit->parentWidget();
  QList<QWidget*> row = {window.singlePicture().widthEdit, window.singlePicture().widthPercentEdit, window.singlePicture().heightEdit, window.singlePicture().heightPercentEdit, window.singlePicture().keepRatioCheckBox};
  for (QLabel* label : panel->findChildren<QLabel*>()) {
    if (label->objectName() != "thumbnailPicture") row.append(label);
  }
  for (QWidget* w : row) {
    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString() << " squeezed";
    EXPECT_TRUE(panel->rect().contains(w->geometry())) << w->objectName().toStdString() << " outside its panel";
    for (QWidget* other : row) {
      if (other == w) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry()));
    }
  }
}

// The batch folder's list: the file names with their ticks and nothing
// beside them. Files that are no picture or are damaged are marked and not
// offered for converting: from their headers (and a JPEG's end) as soon as
// the folder is listed, or once their preview turns out unreadable.
TEST_F(BMP2JPGTest, FolderListShowsNamesAndTicksAndMarksUnreadableFiles) {
  ASSERT_TRUE(testpics::write(in("a.jpg"), 120, 90));
  ASSERT_TRUE(testpics::write(in("b.png"), 120, 90, "PNG"));
  dir.write("照片 window/c.jpg", "a text file under a picture's name");
  ASSERT_TRUE(testpics::write(in("d.jpg"), 400, 300));
  dir.write("照片 window/d.jpg", dir.read("照片 window/d.jpg").chopped(2000));  // cut off in copying
  const QByteArray png = dir.read("照片 window/b.png");
  dir.write("照片 window/e.png", png.left(png.size() / 2));  // sound header, pixels missing
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  window.sideBar().toggle(PictureToolWindow::Panel::Batch);
  window.showFolder(folder());

  QListWidget* list = window.batch().fileList;
  auto names = [list] {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
    return shown;
  };
  auto marks = [&] {
    QString shown;  // one letter an entry: x marked, . not
    for (int row = 0; row < list->count(); ++row) {
      const bool kind = window.batch().files().kind(row) == FileListModel::Kind::NotPicture;
      const bool red = list->item(row)->data(Qt::ForegroundRole).isValid();
      const bool tip = list->item(row)->toolTip() == "不是图片，或文件已损坏";
      shown += kind && red && tip ? 'x' : (!kind && !red && !tip ? '.' : '?');
    }
    return shown;
  };
  auto clickAt = [list](int row, bool onTick) {
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QPoint at = onTick ? list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center()
                             : option.rect.center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  };

  ASSERT_EQ(names(), QStringList({"a.jpg", "b.png", "c.jpg", "d.jpg", "e.png"}));
  for (int row = 0; row < list->count(); ++row) {
    EXPECT_EQ(list->item(row)->checkState(), Qt::Checked) << row;
    EXPECT_TRUE(list->item(row)->icon().isNull()) << row;
  }
  ASSERT_TRUE(waitFor([&] { return window.batch().checker().pending() == 0; }));
  EXPECT_EQ(marks(), "..xx.");

  // Ticks follow the mouse on the tick box and the space key.
  clickAt(1, true);
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
  list->setCurrentRow(0);
  QTest::keyClick(list->viewport(), Qt::Key_Space);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(window.batch().files().tickedCount(), 3);
  EXPECT_FALSE(window.batch().files().ticked(0));
  EXPECT_FALSE(window.batch().files().ticked(1));

  // View mode: a click previews the entry and leaves its tick; a marked
  // file is not offered for converting, and one whose pixels cannot be read
  // is marked once its preview finds out.
  QTest::mouseClick(window.batch().viewModeButton, Qt::LeftButton);
  int shown = 0;
  QObject::connect(&window, &PictureToolWindow::previewShown, [&] { ++shown; });
  auto view = [&](int row) {
    const int before = shown;
    clickAt(row, false);
    return waitFor([&] { return shown > before; });
  };
  ASSERT_TRUE(view(0));
  EXPECT_EQ(window.currentFile(), in("a.jpg"));
  EXPECT_TRUE(window.singlePicture().convertButton->isEnabled());
  ASSERT_TRUE(view(2));
  EXPECT_FALSE(window.singlePicture().convertButton->isEnabled());
  ASSERT_TRUE(view(4));
  EXPECT_EQ(marks(), "..xxx");
  EXPECT_FALSE(window.singlePicture().convertButton->isEnabled());
  clickAt(2, true);
  EXPECT_EQ(list->item(2)->checkState(), Qt::Checked) << "the tick stays in view mode";
  EXPECT_EQ(window.batch().files().tickedCount(), 3);

  // Another filter lists its own files, also when it finds as many as before.
  QTest::mouseClick(window.batch().tickModeButton, Qt::LeftButton);
  window.batch().filterEdit->selectAll();
  QTest::keyClicks(window.batch().filterEdit, "*.png");
  EXPECT_EQ(names(), QStringList({"b.png", "e.png"}));
  window.batch().filterEdit->selectAll();
  QTest::keyClicks(window.batch().filterEdit, "[ad].jpg");
  ASSERT_EQ(names(), QStringList({"a.jpg", "d.jpg"}));
  ASSERT_TRUE(waitFor([&] { return window.batch().checker().pending() == 0; }));
  EXPECT_EQ(marks(), ".x");
}

TEST_F(BMP2JPGTest, BatchOverTheFolderStopsAtCancel) {
  for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) ASSERT_TRUE(testpics::write(in(name), 120, 90));
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  window.sideBar().toggle(PictureToolWindow::Panel::Batch);
  EXPECT_TRUE(window.menus().batchAction->isEnabled());
  window.showFolder(folder());
  ASSERT_EQ(window.batch().files().tickedCount(), 3);

  // The rename dialog counts the ticked files.
  window.batch().tickNoneButton->click();
  window.batch().fileList->item(1)->setCheckState(Qt::Checked);
  QTimer::singleShot(0, &window, [&] {
    ASSERT_NE(window.renameDialog(), nullptr);
    EXPECT_EQ(window.renameDialog()->tickedCountLabel->text(), "1");
    EXPECT_EQ(window.renameDialog()->lastNumberLabel->text(), "2");
    window.renameDialog()->giveUpButton->click();
  });
  window.openRenameDialog();
  window.batch().tickAllButton->click();

  testpics::ScriptedSizeDialog answer([&](BatchSizeDialog& d) {
    d.show();
    d.oneFactorRadio->click();
    d.factorEdit->setText("0.5");
    d.confirm();
    // "取消" is pressed while the first picture is taken up.
    QTimer::singleShot(0, &window, [&] { window.batchDialogs().progressDialog()->cancelButton->click(); });
  });
  window.batchDialogs().setSizeDialogRunner(&answer);
  window.batch().batchButton->click();
  const QString out = folder() + "/(Converted JPG Pic)/";
  EXPECT_TRUE(QFile::exists(out + "1.JPG"));
  EXPECT_FALSE(QFile::exists(out + "2.JPG"));
  EXPECT_FALSE(QFile::exists(out + "3.JPG"));
  EXPECT_EQ(window.batchDialogs().progressDialog(), nullptr);
  ASSERT_NE(script->last(), nullptr);
  EXPECT_TRUE(script->last()->text.startsWith("共3个文件，成功转换1个，失败2个")) << script->last()->text.toStdString();
}

// What a desktop drag hands over: file URLs dropped onto the window.
TEST_F(BMP2JPGTest, DroppedPicturesAndFoldersAreConvertedAsOnTheCommandLine) {
  ASSERT_TRUE(testpics::write(in("p.jpg"), 400, 300));
  ASSERT_TRUE(QDir().mkpath(in("sub")));
  PictureToolWindow window(engine, settingsFolder);
  window.show();

  QMimeData text;
  text.setText("p.jpg");
  QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &refused);
  EXPECT_FALSE(refused.isAccepted());

  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(in("p.jpg")), QUrl::fromLocalFile(in("sub"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());
  ASSERT_TRUE(waitFor([&] { return script->messages().size() >= 2; }));

  // Half of 400 x 300, with the result box; the folder without pictures is named.
  EXPECT_EQ(testpics::sizeOf(in("p(200x150).JPG")), QSize(200, 150));
  EXPECT_TRUE(script->messages().at(0).startsWith("转换成功！")) << script->messages().at(0).toStdString();
  EXPECT_TRUE(script->messages().at(1).startsWith("这个目录下没有可转换的文件")) << script->messages().at(1).toStdString();
}

TEST_F(BMP2JPGTest, SettingsDialogAndFormatMenuChangeThisWindowsConversions) {
  ASSERT_TRUE(testpics::write(in("p.jpg"), 400, 300));
  {
    PictureToolWindow window(engine, settingsFolder);
    window.show();
    // The quality typed and the fill switch are in force at once; "确定"
    // stores them.
    SettingsDialog& settings = *window.settingsDialog();
    settings.qualityEdit->setText("60");
    settings.fillEdgesCheckBox->click();
    settings.okButton->click();
    window.menus().pngFormatAction->trigger();
    EXPECT_EQ(script->last()->text, "已将转换格式设置为：png");
    EXPECT_EQ(window.singlePicture().convertButton->text(), "toPNG");

    int shown = 0;
    QObject::connect(&window, &PictureToolWindow::previewShown, [&] { ++shown; });
    script->paths.enqueue(in("p.jpg"));
    window.choosePicture();
    ASSERT_TRUE(waitFor([&] { return shown > 0; }));
    window.convertPicture();
    EXPECT_EQ(testpics::head(in("p(200x150).png"), 4), QByteArray("\x89PNG", 4));
    ASSERT_NE(script->last(), nullptr);
    EXPECT_TRUE(script->last()->text.contains("压缩质量：60")) << script->last()->text.toStdString();
  }
  // A new window reads what was stored; its output starts as JPG again.
  PictureToolWindow again(engine, settingsFolder);
  EXPECT_EQ(again.conversionSettings().qualityText, "60");
  EXPECT_TRUE(again.conversionSettings().fillEdges);
  EXPECT_EQ(again.conversionSettings().format, OutputFormat::JpgByDefault);
  EXPECT_TRUE(again.menus().pngFormatAction->isChecked()) << "the remembered format is ticked in the menu";
}

// The hand pointer offers dragging only over a preview larger than its frame
// both ways; a preview wider than the frame but not taller keeps the arrow and
// is still dragged sideways, and only sideways.
TEST_F(BMP2JPGTest, PreviewLargerOneWayIsDraggedAlongItUnderTheArrow) {
  ASSERT_TRUE(testpics::write(in("wide.jpg"), 2000, 100));
  ASSERT_TRUE(testpics::write(in("big.jpg"), 3000, 2400));
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  int shown = 0;
  QObject::connect(&window, &PictureToolWindow::previewShown, [&] { ++shown; });
  script->paths.enqueue(in("wide.jpg"));
  window.choosePicture();
  ASSERT_TRUE(waitFor([&] { return shown == 1; }));
  QLabel* preview = window.preview().picture;
  const QWidget* frame = preview->parentWidget();
  ASSERT_EQ(preview->size(), QSize(1000, 50));
  ASSERT_LT(frame->width(), 1000);
  EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);
  const QPoint before = preview->pos();
  EXPECT_EQ(before.x(), 0);
  QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, QPoint(300, 20));
  QMouseEvent move(QEvent::MouseMove, QPointF(240, 45), preview->mapToGlobal(QPointF(240, 45)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(preview, &move);
  EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, QPoint(240, 45));
  EXPECT_EQ(preview->pos(), QPoint(-60, before.y())) << "moved 60 pixels left, not down";

  script->paths.enqueue(in("big.jpg"));
  window.choosePicture();
  ASSERT_TRUE(waitFor([&] { return shown == 2; }));
  ASSERT_EQ(preview->size(), QSize(1500, 1200));
  EXPECT_EQ(preview->cursor().shape(), Qt::OpenHandCursor);
}

// The quality box as typed into: a text that is no number, an emptied box
// too, is warned about and left as it is; a number above 100 is cut to its
// first two characters and moves the scroll bar.
TEST_F(BMP2JPGTest, QualityBoxWarnsAboutTextThatIsNoNumber) {
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  SettingsDialog& settings = *window.settingsDialog();
  settings.show();
  QLineEdit* box = settings.qualityEdit;
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "");
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->messages().last(), "请输入数字");
  EXPECT_EQ(script->last()->title, "snapscale");
  QTest::keyClicks(box, "150");
  EXPECT_EQ(box->text(), "15");
  EXPECT_EQ(settings.qualityScrollBar->value(), 15);
  EXPECT_EQ(script->messages().size(), 1) << "numbers earn no warning";
  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(box->text(), "15x");
  EXPECT_EQ(script->messages().size(), 2);
  settings.hide();
}

// The window keeps its 9990 x 7470 twips whichever panel is opened: 666
// pixels across, and the design's 7470 - 820 twips (443 pixels) under the
// menu bar. Its frame stands in the screen's middle.
TEST_F(BMP2JPGTest, TheWindowKeepsItsSizeAsPanelsOpenAndStandsInTheScreensMiddle) {
  mh::DialogPlacement::install();  // as the tool does at start
  PictureToolWindow window(engine, settingsFolder);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  const QSize design(666, 443 + window.menuBar()->height());
  ASSERT_EQ(window.size(), design);
  using Panel = PictureToolWindow::Panel;
  for (Panel panel : {Panel::Settings, Panel::SinglePicture, Panel::Batch, Panel::SinglePicture, Panel::SinglePicture,
                      Panel::Settings, Panel::Batch}) {
    QPushButton* header = window.sideBar().headerButton(panel);
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(20, header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), design) << static_cast<int>(panel);
  }
  const QRect frame = window.frameGeometry();
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_NEAR(frame.left() + frame.width() / 2.0, screen.left() + screen.width() / 2.0, 1.0);
  EXPECT_NEAR(frame.top() + frame.height() / 2.0, screen.top() + screen.height() / 2.0, 1.0);
}
