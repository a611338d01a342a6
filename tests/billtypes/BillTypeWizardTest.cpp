// The wizard's two steps without their windows: categories in billsort.ini,
// saving, replacing and deleting bill types in zhong.
#include <QBuffer>
#include <QImage>

#include "BillTypesFixture.h"
#include "CentredOnScreen.h"
#include "billtypes/BillTypeWizardStep.h"
#include "billtypes/CategoryWizardStep.h"
#include "billtypes/PartNamesDialog.h"
#include "billtypes/BillTypeController.h"
#include "billtypes/CategoryController.h"
#include "billtypes/CategoryFile.h"
#include "platform/IniFile.h"

using namespace mh::billtypes;
using Answer = mh::Dialogs::Answer;

namespace {

// The test itself serves as the controller's BillTypeStepView, so the part-name step runs without
// a window. services, script (queued answers and paths, recorded messages), gates, gateAnswer,
// treeRefreshes, openBill and the database helpers are inherited from BillTypesFixture.
class BillTypeWizard : public billtypestest::BillTypesFixture, public BillTypeStepView {
 protected:
  // The hand-over text is a category line such as "02=收据"; the first test shows it preselects that
  // category (index 1). The controller is returned after open() has loaded the form.
  BillTypeController makeController(const QString& handOver = QString()) {
    BillTypeController c(services, *this);
    c.open(handOver);
    return c;
  }

  // Records how many parts the editor had in use when it was shown. It then runs the test's
  // action, or confirm(), which takes the proposed names as they stand.
  void editPartNames(PartNameEditor& editor) override {
    editorShown << editor.partsInUse();
    if (partEditorAction)
      partEditorAction(editor);
    else
      editor.confirm();
  }
  // There is no window to hide, so deletion goes on at once.
  void hideBeforeDelete() override {}

  // sizeChanged() runs after the width and height are typed, so the required pixel size follows
  // the new paper size. For example, 175 x 85 mm at 96 dpi gives 661 x 321.
  void fill(BillTypeController& c, const QString& code, const QString& width = QStringLiteral("210"),
            const QString& height = QStringLiteral("99.5")) {
    c.form.codeText = code;
    c.form.name = QStringLiteral("农行支票");
    c.form.width = width;
    c.form.height = height;
    c.sizeChanged();
  }

  // When left empty, editPartNames falls back to confirm().
  std::function<void(PartNameEditor&)> partEditorAction;
  QList<int> editorShown;
};

// The picture's file bytes in format ("BMP", "JPG").
QByteArray encoded(const QImage& image, const char* format) {
  // The format name picks Qt's encoder, and the bytes are what a file of that format would hold.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Each colour gives different BMP bytes, so a stored picture shows which bill type's row it was
// copied from.
QByteArray bmpOf(const QColor& colour) {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(colour);
  return encoded(image, "BMP");
}

// Only the entries before the [其他] section are offered, so 03 is not. The 800 x 600 picture is
// proposed as 211.6667 x 158.75 mm, which is 800 and 600 px at 96 dpi.
TEST_F(BillTypeWizard, NewBillTypeStoresCodePartsStartNumberAndStretchedPicture) {
  writeCategories(QStringLiteral("01=支票\r\n02=收据\r\n[其他]\r\n03=不列出\r\n"));
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  picture.save(folder.file(QStringLiteral("form.jpg")), "JPG");

  BillTypeController c = makeController(QStringLiteral("02=收据"));
  EXPECT_EQ(c.form.categories, (QStringList{QStringLiteral("01=支票"), QStringLiteral("02=收据")}));
  EXPECT_EQ(c.form.categoryIndex, 1);
  EXPECT_EQ(c.form.partIndex, 0);

  script->paths.enqueue(folder.file(QStringLiteral("form.jpg")));
  c.choosePicture();
  EXPECT_EQ(c.form.width, QStringLiteral("211.6667"));
  EXPECT_EQ(c.form.height, QStringLiteral("158.75"));
  EXPECT_EQ(c.requiredWidthPx(), 800);
  // "A[1]" is turned into "A(1)" and joined to category 02 as "02-A(1)". The paper is then resized
  // to 175 x 85 mm, and the stored picture is stretched to 661 x 321 px.
  fill(c, QStringLiteral("A[1]"), QStringLiteral("175"), QStringLiteral("85"));
  EXPECT_EQ(c.requiredSizeText(), QStringLiteral("要求背景图对应的像素值:661*321"));
  c.form.startNumber = QStringLiteral("HM00001");
  // partIndex 2 opens the part editor with 3 parts in use (index plus one). Confirming stores the
  // three proposed names.
  c.form.partIndex = 2;

  const auto result = c.save();
  EXPECT_EQ(result.kind, BillTypeController::SaveKind::Added);
  EXPECT_EQ(c.form.codeText, QStringLiteral("A(1)"));
  // A typed start number is passed through its gate before it is stored, and exactly once.
  EXPECT_EQ(gates, QStringList{QStringLiteral("号码控制起始号修改")});
  EXPECT_EQ(editorShown, QList<int>{3});
  EXPECT_EQ(treeRefreshes, 1);
  EXPECT_EQ(script->last()->text, QStringLiteral("新增已经成功完成"));
  EXPECT_EQ(script->last()->title, QStringLiteral("02-A(1)"));

  auto db = mainDb();
  auto rs =
      db->query(QStringLiteral("SELECT PartNames, NumberCounter, PaperWidthMM, BackgroundPicture FROM zhong "
                               "WHERE [票据代码] = '02-A(1)'"));
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.text(0), QStringLiteral("第壹联 \r\n第贰联 \r\n第叁联 "));
  EXPECT_EQ(rs.text(1), QStringLiteral("HM00001"));
  EXPECT_DOUBLE_EQ(rs.value(2).toDouble(), 175.0);
  QImage stored;
  ASSERT_TRUE(stored.loadFromData(rs.value(3).toByteArray(), "BMP"));
  EXPECT_EQ(stored.size(), QSize(661, 321));
}

// JPEG bytes of a white picture whose JFIF header records dotsPerMetre.
QByteArray jpegRecording(QSize size, int dotsPerMetre) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setDotsPerMeterX(dotsPerMetre);
  picture.setDotsPerMeterY(dotsPerMetre);
  return encoded(picture, "JPG");
}

// A picture's size is proposed at the resolution its file records when that
// is above the screen's (a scan), else at the screen's (a screenshot, or the
// 72 ppi that many tools stamp on every picture).
TEST_F(BillTypeWizard, APictureIsProposedAtTheResolutionItsFileRecordsAboveTheScreens) {
  // A 300-dpi scan of a 210 x 99 mm form.
  const QByteArray scan = jpegRecording(QSize(2480, 1169), 11811);  // 300 dpi
  // In these bytes the JFIF tag starts at offset 6 and the density unit sits at offset 13. The
  // two-byte densities across and down start at offset 14.
  ASSERT_EQ(scan.mid(6, 5), QByteArray("JFIF", 5));
  ASSERT_EQ(scan[13], 1);  // density in dots per inch
  QByteArray unrecorded = scan;
  // Unit 0 keeps the pixels but leaves the file without a resolution, so the proposal falls back
  // to the screen's.
  unrecorded[13] = 0;  // JFIF density unit 0: an aspect ratio, no resolution
  // 800 x 600 pixels stamped 72 ppi.
  const QByteArray stamped = jpegRecording(QSize(800, 600), 2835);
  ASSERT_EQ(stamped.mid(14, 4), QByteArray("\0\x48\0\x48", 4));  // 72 across, 72 down

  const struct {
    const char* what;
    QByteArray file;
    double screenDpi;
    const char *width, *height;
    int requiredWidth, requiredHeight;
  } cases[] = {
      // 2480 px / 300 dpi = 209.9733 mm; 1169 px = 98.97533 mm; at 120 dpi
      // 209.9733 mm are 992.0 px, 98.97533 mm 467.6 px.
      {"scan", scan, 120, "209.9733", "98.97533", 992, 468},
      // Nothing recorded: the screen's 120 dpi; 2480 px = 524.9333 mm.
      {"screenshot", unrecorded, 120, "524.9333", "247.4383", 2480, 1169},
      // 72 ppi is below the screen's 96: 800 px = 211.6667 mm, 600 px = 158.75 mm.
      {"72 ppi", stamped, 96, "211.6667", "158.75", 800, 600},
  };
  // Every case writes the same file name and sets the screen resolution before it builds a fresh
  // controller, so nothing carries over from the case before.
  for (const auto& c : cases) {
    folder.write(QStringLiteral("scan.jpg"), c.file);
    services.resolution = mh::Resolution::uniform(c.screenDpi);
    BillTypeController controller = makeController();
    script->paths.enqueue(folder.file(QStringLiteral("scan.jpg")));
    controller.choosePicture();
    EXPECT_EQ(controller.form.width, QString::fromLatin1(c.width)) << c.what;
    EXPECT_EQ(controller.form.height, QString::fromLatin1(c.height)) << c.what;
    EXPECT_EQ(controller.requiredWidthPx(), c.requiredWidth) << c.what;
    EXPECT_EQ(controller.requiredHeightPx(), c.requiredHeight) << c.what;
    EXPECT_EQ(controller.requiredSizeText(),
              QStringLiteral("要求背景图对应的像素值:%1*%2").arg(c.requiredWidth).arg(c.requiredHeight))
        << c.what;
    // The proposed size is also shown to the user as the two millimetre texts.
    EXPECT_EQ(script->last()->text, QStringLiteral("您选择的这张图片实物尺寸为：\r\n") + QString::fromLatin1(c.width) +
                                        QStringLiteral("mm * ") + QString::fromLatin1(c.height) + QStringLiteral("mm"))
        << c.what;
  }
}

// The existing 01-01 lets the cases typed as "01" reach the replacement question, if they got that
// far. A Yes is queued so such a question would be confirmed. Every case must therefore be refused
// before that point, and nothing may change in zhong.
TEST_F(BillTypeWizard, RefusalsWriteNothing) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  addBillType(QStringLiteral("01-01"), QStringLiteral("旧票"));
  struct Case {
    QString code, width, height, start, warning;
  };
  const QList<Case> cases = {
      {QStringLiteral("a/b"), QStringLiteral("210"), QStringLiteral("99"), QString(),
       QStringLiteral("票据代码中不能有字符“/”。")},
      {QStringLiteral(".."), QStringLiteral("210"), QStringLiteral("99"), QString(),
       QStringLiteral("票据代码中不能有“..”。")},
      {QStringLiteral("a'b"), QStringLiteral("210"), QStringLiteral("99"), QString(),
       QStringLiteral("票据代码中不能有字符“'”。")},
      {QStringLiteral("01"), QStringLiteral("abc"), QStringLiteral("99"), QString(),
       QStringLiteral("票据宽（毫米）必须是大于0的数字")},
      {QStringLiteral("01"), QStringLiteral("210"), QStringLiteral("0"), QString(),
       QStringLiteral("票据高（毫米）必须是大于0的数字")},
      {QStringLiteral("01"), QStringLiteral("210"), QStringLiteral("99"), QStringLiteral("12AB"),
       QStringLiteral("控制号码的起始号码从右往左应该有连续的数字，位数不限。\r\n如“HM00001”、“03K字001”")},
  };
  for (const Case& k : cases) {
    BillTypeController c = makeController();
    fill(c, k.code, k.width, k.height);
    c.form.startNumber = k.start;
    // The queue is cleared after each case, so an unused Yes cannot answer a question in the next
    // case.
    script->answers.enqueue(Answer::Yes);  // would confirm a replacement
    EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::NotSaved) << k.code.toStdString();
    EXPECT_EQ(script->messages().last(), k.warning);
    script->answers.clear();
  }
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 1);
  EXPECT_EQ(cell(QStringLiteral("SELECT PaperHeightMM FROM zhong")).toDouble(), 99.5);
}

// The stored counter HM001 and two part names belong to the open bill's type 01-01. Loading shows
// the code without its "01-" category, and partIndex 1 for two parts.
TEST_F(BillTypeWizard, StartNumberGateOnlyForAChangeAndARefusalKeepsTheStoredNumber) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  addBillType(QStringLiteral("01-01"), QStringLiteral("支票"));
  {
    auto db = mainDb();
    db->execute(QStringLiteral("UPDATE zhong SET NumberCounter = 'HM001', PartNames = ?"),
                {QStringLiteral("存根\r\n记账")});
  }
  openBill.tpl.code = QStringLiteral("01-01");
  BillTypeController c = makeController();
  EXPECT_EQ(c.form.codeText, QStringLiteral("01"));
  EXPECT_EQ(c.form.startNumber, QStringLiteral("HM001"));
  EXPECT_EQ(c.form.partIndex, 1);

  // keep() keeps the stored names, so the save sets partIndex back to 1. The open bill is updated
  // with the saved counter and names.
  c.form.partIndex = 0;  // the stored names win over the list
  partEditorAction = [](PartNameEditor& editor) { editor.keep(); };
  script->answers.enqueue(Answer::Yes);
  EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::Changed);
  EXPECT_TRUE(gates.isEmpty());
  EXPECT_EQ(c.form.partIndex, 1);
  EXPECT_EQ(openBill.numberControl.value, QStringLiteral("HM001"));
  EXPECT_EQ(openBill.tpl.firstPartName(), QStringLiteral("存根"));

  // A changed start number goes through the gate. When the gate is refused, the save still
  // replaces the row but keeps HM001, both in the form and in the file.
  c.form.startNumber = QStringLiteral("HM500");
  gateAnswer = false;
  script->answers.enqueue(Answer::Yes);
  EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::Changed);
  EXPECT_EQ(gates, QStringList{QStringLiteral("号码控制起始号修改")});
  EXPECT_EQ(c.form.startNumber, QStringLiteral("HM001"));
  EXPECT_EQ(cell(QStringLiteral("SELECT NumberCounter FROM zhong")).toString(), QStringLiteral("HM001"));

  // No to the replacement question changes nothing.
  c.form.name = QStringLiteral("改名");
  script->answers.enqueue(Answer::No);
  EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::NotSaved);
  EXPECT_EQ(cell(QStringLiteral("SELECT [票种名称] FROM zhong")).toString(), QStringLiteral("支票"));
}

// The open bill is 01-A (red). Looking up B loads its row and marks the picture as kept. Saving as
// C then copies B's green picture, the row last loaded, not the open bill's red one.
TEST_F(BillTypeWizard, KeptPictureComesFromTheRowThatWasLoaded) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  const QByteArray red = bmpOf(Qt::red), green = bmpOf(Qt::green);
  addBillType(QStringLiteral("01-A"), QStringLiteral("甲"), 0, red);
  addBillType(QStringLiteral("01-B"), QStringLiteral("乙"), 0, green);
  openBill.tpl.code = QStringLiteral("01-A");
  BillTypeController c = makeController();
  // A fresh form with only the categories and index 0 drops what open() loaded from 01-A before B
  // is looked up.
  c.form = BillTypeForm{c.form.categories, 0};
  c.form.codeText = QStringLiteral("B");
  c.lookUpTypedCode();
  EXPECT_EQ(c.form.backgroundState, QString::fromUtf8(kKeepBackground));
  c.form.codeText = QStringLiteral("C");
  EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::Added);
  EXPECT_EQ(cell(QStringLiteral("SELECT BackgroundPicture FROM zhong WHERE [票据代码] = '01-C'")).toByteArray(), green);
  EXPECT_TRUE(c.form.backgroundState.isEmpty());

  // Cleared behind its gate, the next save stores no picture.
  c.form.codeText = QStringLiteral("B");
  c.lookUpTypedCode();
  // clearBackground() passes the picture gate. The next save asks about the replacement, then
  // stores NULL in place of the picture.
  c.clearBackground();
  script->answers.enqueue(Answer::Yes);
  EXPECT_EQ(c.save().kind, BillTypeController::SaveKind::Changed);
  EXPECT_TRUE(cell(QStringLiteral("SELECT BackgroundPicture FROM zhong WHERE [票据代码] = '01-B'")).isNull());
  EXPECT_TRUE(gates.contains(QStringLiteral("修改删除票据图片")));
}

// The bill type comes with 3 block rows (counted below) and a records file. The typed code is
// joined to category 01, so "nothing" is looked up as "01-nothing" and reported without any gate.
TEST_F(BillTypeWizard, DeletionAsksThenPassesTheGateAndSaysWhenThereIsNothing) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  addBillType(QStringLiteral("01-A(1)"), QStringLiteral("甲"), 3);
  folder.write(QStringLiteral("data/data_01-A(1).dat"), "records stay");
  BillTypeController c = makeController();

  c.form.codeText = QStringLiteral("nothing");
  EXPECT_FALSE(c.deleteBillType());
  EXPECT_EQ(script->messages().last(), QStringLiteral("没有找到该票种：\r\n01-nothing"));
  EXPECT_TRUE(gates.isEmpty());

  c.form.codeText = QStringLiteral("A[1]");
  // Yes to the question but No at the gate: nothing is deleted, and the 3 block rows remain.
  gateAnswer = false;
  script->answers.enqueue(Answer::Yes);
  EXPECT_FALSE(c.deleteBillType());
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing")).toInt(), 3);

  gateAnswer = true;
  script->answers.enqueue(Answer::Yes);
  EXPECT_TRUE(c.deleteBillType());
  EXPECT_EQ(script->messages().last(), QStringLiteral("已经删除该票种：\r\n01-A(1)"));
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM zhong")).toInt(), 0);
  EXPECT_EQ(cell(QStringLiteral("SELECT count(*) FROM shuxing")).toInt(), 0);
  // Deleting removes the zhong row and its block rows but leaves the bill type's records file byte
  // for byte.
  EXPECT_EQ(folder.read(QStringLiteral("data/data_01-A(1).dat")), QByteArray("records stay"));
}

// The code " 01 " is trimmed to "01". next() writes the category and hands "01=支票" to the
// bill-type step.
TEST_F(BillTypeWizard, CategoriesAreAddedRenamedAndDeletedOnlyWhenUnused) {
  CategoryController c(services);
  c.code = QStringLiteral(" 01 ");
  c.name = QStringLiteral("支票");
  auto outcome = c.next();
  EXPECT_TRUE(outcome.openBillTypeDialog);
  EXPECT_EQ(outcome.handOver, QStringLiteral("01=支票"));
  EXPECT_EQ(CategoryLines(), QStringList{QStringLiteral("01=支票")});

  // Typing the same code and name again is refused with a message, and the dialog is not opened.
  EXPECT_FALSE(c.next().openBillTypeDialog);
  EXPECT_EQ(script->messages().last(), QStringLiteral("01.支票 已经存在！"));

  // A new name for an existing code is confirmed with Yes and renames the category in place.
  c.name = QStringLiteral("银行支票");
  script->answers.enqueue(Answer::Yes);
  EXPECT_TRUE(c.next().openBillTypeDialog);
  EXPECT_EQ(CategoryName(QStringLiteral("01")), QStringLiteral("银行支票"));

  c.code = QStringLiteral("a=");
  EXPECT_FALSE(c.next().openBillTypeDialog);

  // Two bill types in category 01 block its removal. The message gives their number, and the file
  // keeps its one line.
  addBillType(QStringLiteral("01-1"), QStringLiteral("x"));
  addBillType(QStringLiteral("01-2"), QStringLiteral("y"));
  c.code = QStringLiteral("01");
  script->answers.enqueue(Answer::Yes);
  c.remove();
  EXPECT_EQ(script->messages().last(),
            QStringLiteral("代码为【01】类的票据已经被【2】种票据所占用，只有无占用的票据类别才可以被删除！"));
  EXPECT_EQ(CategoryLines().size(), 1);

  // An empty or unknown code is reported, not "deleted".
  c.code = QString();
  const int gatesBefore = gates.size();
  c.remove();
  EXPECT_EQ(script->messages().last(), QStringLiteral("没有代码为【】的票据大类。"));
  EXPECT_EQ(gates.size(), gatesBefore);

  // Once zhong is empty the category is unused, so removal passes its gate and empties the file.
  auto db = mainDb();
  db->execute(QStringLiteral("DELETE FROM zhong"));
  db->close();
  c.code = QStringLiteral("01");
  script->answers.enqueue(Answer::Yes);
  gates.clear();
  c.remove();
  EXPECT_EQ(gates, QStringList{QStringLiteral("删除票据大类")});
  EXPECT_EQ(script->messages().last(), QStringLiteral("已经成功删除了【01.银行支票】！"));
  EXPECT_TRUE(CategoryLines().isEmpty());
}

TEST_F(BillTypeWizard, AnUnwritableCategoryFileIsReported) {
  // A folder under the file's name makes the write fail. The failure is shown as a critical
  // message, and the tree is not refreshed.
  QDir(folder.path()).mkpath(QStringLiteral("billsort.ini"));  // a folder where the file should be
  CategoryController c(services);
  c.code = QStringLiteral("01");
  c.name = QStringLiteral("支票");
  EXPECT_FALSE(c.next().openBillTypeDialog);
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("无法写入类别文件")));
  EXPECT_EQ(script->last()->icon, mh::Dialogs::Icon::Critical);
  EXPECT_EQ(treeRefreshes, 0);
}

// Names and codes the category file cannot hold are refused before anything
// is written, and a refusal leaves the file byte for byte as it was.
TEST_F(BillTypeWizard, CategoriesTheFileCannotHoldAreRefusedAndNothingIsWritten) {
  // The refused names would add lines or a section, use characters such as emoji or the euro sign,
  // show nothing or reverse the text, or run past ten characters. Both refused codes contain such
  // characters.
  writeCategories(QStringLiteral("01=支票\r\n"));
  const QByteArray before = folder.read(QStringLiteral("billsort.ini"));
  const struct {
    QString code, name;
  } refused[] = {
      {QStringLiteral("02"), QStringLiteral("甲\r\n[票据种类]\r\n09=伪造")},  // would forge a section
      {QStringLiteral("02"), QStringLiteral("甲\n乙")},
      {QStringLiteral("02"), QStringLiteral("笑😀")},
      {QStringLiteral("02"), QStringLiteral("欧元€")},
      {QStringLiteral("02"), QString(500, QChar(u'长'))},
      {QStringLiteral("02"), QStringLiteral("十一个字的类别名称太长")},
      {QStringLiteral("02"), QStringLiteral("零\u200B宽")},
      {QStringLiteral("😀"), QStringLiteral("表情")},
      {QStringLiteral("a😀"), QStringLiteral("表情")},
      {QStringLiteral("0\u202E"), QStringLiteral("反向")},
  };
  CategoryController c(services);
  for (const auto& r : refused) {
    c.code = r.code;
    c.name = r.name;
    // Each refusal must add exactly one message, a warning, and leave the file bytes as they were.
    const int shown = script->shown.size();
    EXPECT_FALSE(c.next().openBillTypeDialog) << r.name.toStdString();
    ASSERT_EQ(script->shown.size(), shown + 1);
    EXPECT_EQ(script->last()->icon, mh::Dialogs::Icon::Warning) << script->last()->text.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("billsort.ini")), before) << r.name.toStdString();
  }
  EXPECT_EQ(treeRefreshes, 0);

  // Ten characters are the most a name may have.
  c.code = QStringLiteral("02");
  c.name = QStringLiteral("十个字的类别名称正好");
  EXPECT_TRUE(c.next().openBillTypeDialog);
  // The written file, decoded from GBK, holds the section header and both entries, each ending in
  // CRLF.
  EXPECT_EQ(mh::gbk::decode(folder.read(QStringLiteral("billsort.ini"))),
            QStringLiteral("[票据种类]\r\n01=支票\r\n02=十个字的类别名称正好\r\n"));
}


// Built on the plain fixture without the view overrides, since these tests open the real dialogs.
class BillTypeDialogs : public billtypestest::BillTypesFixture {};

// The wizard's two steps and the part-name editor are drawn centred on the
// screen: they open there wherever the main window stands.
TEST_F(BillTypeDialogs, TheDialogsDrawnCentredOnTheScreenOpenThere) {
  writeCategories(QStringLiteral("01=支票\r\n"));
  PartNameEditor editor;
  editor.propose(3);
  // Each entry names a dialog and gives a factory that builds it for a given owner widget.
  mhtest::ExpectEachOpensCentredOnScreen({
      {"CategoryWizardStep", [&](QWidget& owner) { return std::make_unique<CategoryWizardStep>(services, &owner); }},
      {"BillTypeWizardStep",
       [&](QWidget& owner) { return std::make_unique<BillTypeWizardStep>(services, QString(), &owner); }},
      {"PartNamesDialog", [&](QWidget& owner) { return std::make_unique<PartNamesDialog>(editor, &owner); }},
  });
}

}  // namespace
