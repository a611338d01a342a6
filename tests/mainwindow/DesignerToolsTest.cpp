#include <QFile>

#include "MainWindowFixture.h"
#include "MouseGestures.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "designer/Grips.h"
#include "designer/LayoutTools.h"
#include "billmodel/BillTemplateStore.h"

namespace {

class DesignerToolsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    const QString path = folder.file(QStringLiteral("data/mhpy_bill.pr2"));
    QFile::remove(path);
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    auto db = mh::dao::Database::open(path, mh::dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(schema.readAll()));
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM) "
                               "VALUES ('01-A', '收据', 210, 148)"));
    db->close();
    mh::BillTemplate tpl;
    tpl.code = QStringLiteral("01-A");
    for (const QRectF& r : {QRectF(20, 30, 40, 8), QRectF(80, 30, 40, 8)}) {
      mh::TemplateBlock b;
      b.setRectMm(r);
      tpl.addBlock(b);
    }
    ASSERT_TRUE(mh::BillTemplateStore(path).saveBlocks(tpl).isEmpty());
  }
};

TEST_F(DesignerToolsTest, DraggingABlockByItsGripStoresItsMillimetres) {
  ASSERT_TRUE(loadWindow());
  window->resize(1200, 800);
  window->show();
  window->openBill().locked = false;
  ASSERT_TRUE(window->designer().OpenBillType(QStringLiteral("01-A")));
  window->designer().blockGotFocus(2);
  ASSERT_FALSE(window->gripSet->grip(0)->isHidden());

  const mh::Resolution res = mh::Resolution::screen();
  gestures::drag(window->gripSet->grip(0), {4, 4}, {4 + 76, 4 + 38});
  const mh::TemplateBlock& b = window->openBill().tpl.block(2);
  EXPECT_NEAR(b.left.mm(), 80 + mh::Distance::fromPixelsX(76, res).mm(), 1e-4);
  EXPECT_NEAR(b.top.mm(), 30 + mh::Distance::fromPixelsY(38, res).mm(), 1e-4);
  EXPECT_EQ(b.width.mm(), 40);
  EXPECT_EQ(window->designer().blockView(2)->geometry().topLeft(),
            QPoint(b.left.wholePixelsX(res), b.top.wholePixelsY(res)));
  EXPECT_TRUE(window->designer().blocksDirty());
  EXPECT_FALSE(window->PicRecov->isHidden());

  // Opening the bill type again forgets the undo.
  window->designer().setBlocksDirty(false);
  ASSERT_TRUE(window->designer().OpenBillType(QStringLiteral("01-A")));
  EXPECT_FALSE(window->layoutTools().undo().offered());
  EXPECT_TRUE(window->PicRecov->isHidden());
}

}  // namespace
