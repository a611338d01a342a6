// Step 2 of the bill-type wizard without its window: the boxes of the bill-type dialog, looking a bill type up by its
// code, the background picture, saving and deleting a bill type.
#include "BillTypeController.h"

#include "billmodel/OpenBill.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <utility>

#include "BackgroundPicture.h"
#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "CategoryFile.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"

namespace mh::billtypes {
namespace {

// The values form.backgroundState can hold besides a picture file's path: kKeep means store the
// picture already saved for a bill type, and kNone means store no picture. An empty state means no
// choice has been made, so save stores no picture either.
const QString kKeep = QString::fromUtf8(kKeepBackground);
const QString kNone = QString::fromUtf8(kNoBackground);
const QString kNewKind = QStringLiteral("新增");
const QString kChangeKind = QStringLiteral("修改");

// Bill and category codes match without regard to case, so "ab-1" finds the open bill type "AB-1".
bool sameCode(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A null image when the bytes are empty or cannot be decoded.
QImage imageOf(const QByteArray& bytes) {
  QImage image;
  image.loadFromData(bytes);
  return image;
}

// The confirmation that lists the stored values of a code about to be replaced.
QString replaceQuestion(const BillTypeRecord& row) {
  // A row with no part names shows as not split into parts. A row with no number counter shows
  // number control as off.
  return QStringList{
      row.code + QStringLiteral("这个东东已经你存在，您要修改它，还是放弃??"),
      QString(),
      QStringLiteral("代码：") + row.code,
      QStringLiteral("名称：") + row.name,
      QStringLiteral("长度：") + row.widthText + QStringLiteral("MM"),
      QStringLiteral("高度：") + row.heightText + QStringLiteral("MM"),
      QStringLiteral("联次：") + (row.partNames ? QStringLiteral("一式N联") : QStringLiteral("不分联次")),
      QStringLiteral("号控：") + (row.numberCounter ? QStringLiteral("已启用号码控制") : QStringLiteral("未启用号码控制")),
      QStringLiteral("背景：") + (row.hasBackground ? QStringLiteral("有") : QStringLiteral("无")) +
          QStringLiteral("背景图片"),
      QStringLiteral("说明：") + (row.notes ? *row.notes : QStringLiteral("无")),
  }.join(QStringLiteral("\r\n"));
}

// Only an ASCII digit counts. "HM00001" passes, while "03K字" and a full-width final digit fail.
bool endsInDigit(const QString& text) { return !text.isEmpty() && text.back().isDigit() && text.back().unicode() < 128; }

}  // namespace

// Only references are kept, so services and view must outlive the controller.
BillTypeController::BillTypeController(const WizardServices& services, BillTypeStepView& view)
    : services_(services), view_(view) {}

// Empty when no OpenBill was handed over or no bill type is open.
QString BillTypeController::openBillCode() const {
  return services_.openBill ? services_.openBill->code() : QString();
}

// The code box gets the open code minus its category and "-": "01-A5" becomes "A5". A category
// line handed over and found exactly wins. Otherwise the open bill type's category is chosen, and
// the loop has no break, so the last matching line wins.
void BillTypeController::open(const QString& handOver) {
  if (!openBillCode().isEmpty()) {
    form.codeText = openBillCode().mid(CategoryCodeOf(openBillCode()).size() + 1);
    loadBillRow(openBillCode());
  } else {
    form.partIndex = 0;
  }
  form.categories = CategoryLines();
  form.categoryIndex = form.categories.isEmpty() ? -1 : 0;
  if (!form.categories.isEmpty()) {
    if (!handOver.isEmpty()) {
      const int at = form.categories.indexOf(handOver);
      if (at >= 0) form.categoryIndex = at;
    } else if (!openBillCode().isEmpty()) {
      const QString openCategory = CategoryCodeOf(openBillCode());
      for (int i = 0; i < form.categories.size(); ++i)
        if (sameCode(CategoryCodeOfLine(form.categories[i]), openCategory)) form.categoryIndex = i;
    }
  }
}

// Empty when no category is selected, for example index -1 with an empty category file.
QString BillTypeController::selectedCategoryCode() const {
  if (form.categoryIndex < 0 || form.categoryIndex >= form.categories.size()) return QString();
  return CategoryCodeOfLine(form.categories[form.categoryIndex]);
}

// With no category this gives "-A5", which validate refuses.
QString BillTypeController::billCode() const { return ComposeBillCode(selectedCategoryCode(), form.codeText); }

QString BillTypeController::codeLabel() const {
  return QStringLiteral("票据代码(") + billCode() + QLatin1Char(')');
}

// The row and its picture come from one opening of the database. On a database error the form is
// left as it was.
void BillTypeController::loadBillRow(const QString& code) {
  std::optional<BillTypeRecord> row;
  QByteArray picture;
  try {
    auto db = OpenDataFile(MainDatabasePath());
    row = FindBillType(*db, code);
    if (row && row->hasBackground) picture = ReadBackground(*db, code).value_or(QByteArray());
    db->close();
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return;
  }
  // No stored bill type under this code: every box is emptied except the code itself, and the
  // loaded picture is forgotten.
  if (!row) {
    form.name.clear();
    form.startNumber.clear();
    form.notes.clear();
    form.width.clear();
    form.height.clear();
    form.background = QImage();
    form.partIndex = 0;
    form.backgroundState.clear();
    loadedPictureCode_.clear();
    sizeChanged();
    return;
  }
  // Name, size and notes are filled only where the box is blank, so typed text survives. Part
  // count and start number always take the stored values.
  if (form.name.trimmed().isEmpty()) form.name = row->name;
  if (row->hasBackground) {
    form.backgroundState = kKeep;
    form.background = imageOf(picture);
    loadedPictureCode_ = row->code;
  }
  if (form.width.trimmed().isEmpty()) form.width = row->widthText;
  if (form.height.trimmed().isEmpty()) form.height = row->heightText;
  // The part index is the number of stored names minus one, clamped to the list: 3 names give
  // index 2. Index 0 means a single part, as save reads it.
  form.partIndex = row->partNames ? std::clamp(static_cast<int>(SplitPartNames(*row->partNames).size()) - 1, 0,
                                               kMaxParts - 1)
                                  : 0;
  form.startNumber = row->numberCounter.value_or(QString());
  if (form.notes.trimmed().isEmpty()) form.notes = row->notes.value_or(QString());
  sizeChanged();
}

// A text that is no number leaves the previous pixel count in place. The size still counts as
// typed.
void BillTypeController::sizeChanged() {
  if (!form.width.isEmpty())
    if (const auto mm = MillimetresOf(form.width)) requiredWidthPx_ = RequiredPixelsX(*mm, services_.resolution);
  if (!form.height.isEmpty())
    if (const auto mm = MillimetresOf(form.height)) requiredHeightPx_ = RequiredPixelsY(*mm, services_.resolution);
  sizeTyped_ = true;
}

QString BillTypeController::requiredSizeText() const {
  // "." until some size has been typed or loaded.
  if (!sizeTyped_) return QStringLiteral(".");
  return QStringLiteral("要求背景图对应的像素值:") + QString::number(requiredWidthPx_) + QLatin1Char('*') +
         QString::number(requiredHeightPx_);
}

void BillTypeController::choosePicture() {
  const QString path = ShowFileDialog(services_.owner, QString(), QStringLiteral("选取一张照片或图片"),
                                      QStringLiteral("图片文件 (*.jpg *.JPG)"), false);
  if (path.isEmpty()) return;
  // The file is read into memory once, so the decoder and the header reader see the same bytes.
  QFile file(path);
  const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // EXIF orientation is applied. After a 90° turn the picture's width is the file's height, hence
  // the swapped resolutions below.
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    dialogs().warn(QStringLiteral("无法读取这张图片：") + QFileInfo(path).fileName());
    return;
  }
  // A scan records the resolution it was made at: its pixels at that
  // resolution are the paper's own size. Taken at the screen's, a 300-dpi
  // scan of a 210 mm form read as 656 mm.
  Resolution res = ProposalResolution(bytes, services_.resolution);
  if (reader.transformation() & QImageIOHandler::TransformationRotate90) std::swap(res.dpiX, res.dpiY);
  form.backgroundState = path;
  form.background = picture;
  // A 2480-pixel-wide scan recorded at 300 dpi gives 2480 / 300 × 25.4 = "209.9733" mm.
  form.width = MillimetreTextX(picture.width(), res);
  form.height = MillimetreTextY(picture.height(), res);
  sizeChanged();
  dialogs().message(QStringLiteral("您选择的这张图片实物尺寸为：\r\n") + form.width + QStringLiteral("mm * ") +
                    form.height + QStringLiteral("mm"));
}

void BillTypeController::clearBackground() {
  // A refused password leaves the picture as it was.
  if (!services_.passGate(ProtectedAction::BillPictureChange)) return;
  form.background = QImage();
  form.backgroundState = kNone;
}

void BillTypeController::showBackgroundHelp() const {
  dialogs().info(BackgroundHelpText(), QStringLiteral("背景图从哪里来？"));
}

// The fallback order is: the bill type whose picture was loaded, then the open one, then the code
// being typed.
QString BillTypeController::keptPictureSource() const {
  // The picture to keep is the one the dialog loaded and shows, whichever
  // bill type is open in the main window.
  if (!loadedPictureCode_.isEmpty()) return loadedPictureCode_;
  return openBillCode().isEmpty() ? billCode() : openBillCode();
}

// The checks run in a fixed order, and the first failure shows its warning and sets result.focus.
// Brackets in the code are replaced in the box itself before the code is checked. widthMm and
// heightMm hold the parsed sizes only when this returns true.
bool BillTypeController::validate(SaveResult& result, double& widthMm, double& heightMm) {
  auto refuse = [&](const QString& text, Field field) {
    dialogs().warn(text);
    result.focus = field;
    return false;
  };
  if (form.codeText.trimmed().isEmpty()) return refuse(QStringLiteral("票据代码不能是空白"), Field::Code);
  if (form.name.trimmed().isEmpty()) return refuse(QStringLiteral("票种名称不能是空白"), Field::Name);
  if (form.width.trimmed().isEmpty()) return refuse(QStringLiteral("票据宽（毫米）不能是空白"), Field::Width);
  if (form.height.trimmed().isEmpty()) return refuse(QStringLiteral("票据高（毫米）不能是空白"), Field::Height);
  form.codeText = BracketsToParens(form.codeText);
  if (const QString reason = BillCodeRefusal(form.codeText.trimmed()); !reason.isEmpty())
    return refuse(reason, Field::Code);
  const QString category = selectedCategoryCode();
  // The category is checked again because its code comes from the category file, not from this
  // dialog.
  if (category.isEmpty() || !CategoryCodeRefusal(category).isEmpty())
    return refuse(QStringLiteral("请选择票据所属的大类（可在上一步中增加大类）。"), Field::None);
  const auto width = MillimetresOf(form.width);
  if (!width || *width <= 0) return refuse(QStringLiteral("票据宽（毫米）必须是大于0的数字"), Field::Width);
  const auto height = MillimetresOf(form.height);
  if (!height || *height <= 0) return refuse(QStringLiteral("票据高（毫米）必须是大于0的数字"), Field::Height);
  widthMm = *width;
  heightMm = *height;
  const QString start = form.startNumber.trimmed();
  if (!start.isEmpty() && !endsInDigit(start))
    return refuse(QStringLiteral("控制号码的起始号码从右往左应该有连续的数字，位数不限。\r\n如“HM00001”、“03K字001”"),
                  Field::StartNumber);
  return true;
}

// The kept picture is read before anything is asked, and a missing one ends the save. Number gate,
// replace confirmation and part names then come in that order, all before anything is written.
// ReplaceBillType writes the row and its picture together.
BillTypeController::SaveResult BillTypeController::save() {
  SaveResult result;
  double widthMm = 0, heightMm = 0;
  if (!validate(result, widthMm, heightMm)) return result;
  const QString code = billCode();
  QString start = form.startNumber.trimmed();

  try {
    auto db = OpenDataFile(MainDatabasePath());
    QByteArray background;
    if (form.backgroundState == kKeep) {
      const std::optional<QByteArray> kept = ReadBackground(*db, keptPictureSource());
      if (!kept) {
        dialogs().warn(QStringLiteral("票据表中未找到相应的记录！"));
        return result;
      }
      background = *kept;
    }
    const std::optional<BillTypeRecord> existing = FindBillType(*db, code);

    // The gate guards changing the number control, so an unchanged number
    // passes without a password, and a refusal leaves the stored one.
    const QString stored = existing ? existing->numberCounter.value_or(QString()) : QString();
    if (!start.isEmpty() && start != stored && !services_.passGate(ProtectedAction::StartNumberChange)) {
      start = stored;
      form.startNumber = stored;
    }

    if (existing && !dialogs().askYesNo(replaceQuestion(*existing), QStringLiteral("请确认"))) return result;
    bool singlePart = false;
    // Stale names from an earlier save must not reach this row.
    partNames.reset();
    if (existing && existing->partNames) {
      // Stored names are offered as they are, and their count wins over the list.
      partNames.presetStored(*existing->partNames);
      form.partIndex = std::max(0, partNames.partsInUse() - 1);
      view_.editPartNames(partNames);
    } else if (form.partIndex <= 0) {
      // Index 0 stores no part names.
      singlePart = true;
    } else {
      // Index 1 proposes two names for the user to edit.
      partNames.propose(form.partIndex + 1);
      view_.editPartNames(partNames);
    }

    // Only a path means a new picture. It is stretched to the paper's pixels at the screen's
    // resolution: 210 mm at 96 dpi is 210 / 25.4 × 96 ≈ 793.7, so 794 pixels.
    if (form.backgroundState != kKeep && form.backgroundState != kNone && !form.backgroundState.isEmpty()) {
      QImage picture = form.background;
      // Falls back to loading the path when the decoded picture is null.
      if (picture.isNull()) picture.load(form.backgroundState);
      background = StretchedBmp(picture, QSize(RequiredPixelsX(widthMm, services_.resolution),
                                               RequiredPixelsY(heightMm, services_.resolution)));
      if (background.isEmpty()) {
        dialogs().warn(QStringLiteral("无法读取背景图片：") + form.backgroundState);
        return result;
      }
    }

    BillTypeRecord row;
    row.code = code;
    row.name = form.name.trimmed();
    row.widthMm = widthMm;
    row.heightMm = heightMm;
    // An edited list left empty stores no part names.
    if (!singlePart && !partNames.result.isEmpty()) row.partNames = partNames.result;
    if (!start.isEmpty()) row.numberCounter = start;
    if (!form.notes.trimmed().isEmpty()) row.notes = form.notes.trimmed();
    ReplaceBillType(db, row, background);
    db->close();

    services_.treeChanged();
    // When the saved bill type is the open one, its number control restarts from the new start
    // number, not used up. Its part names follow the row.
    if (services_.openBill && sameCode(code, services_.openBill->tpl.code)) {
      services_.openBill->numberControl = NumberControlState{start, false};
      services_.openBill->tpl.numberCounter = start;
      services_.openBill->tpl.partNames = row.partNames ? SplitPartNames(*row.partNames) : QStringList();
    }
    // After saving, a kept or cleared choice has been carried out, so the state goes blank and the
    // loaded picture's code is forgotten. A chosen path stays.
    if (form.backgroundState == kKeep || form.backgroundState == kNone) form.backgroundState.clear();
    if (form.backgroundState.isEmpty()) loadedPictureCode_.clear();
    result.kind = existing ? SaveKind::Changed : SaveKind::Added;
    dialogs().info((existing ? kChangeKind : kNewKind) + QStringLiteral("已经成功完成"), code);
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    result.kind = SaveKind::NotSaved;
  }
  return result;
}

// focus may be null.
bool BillTypeController::deleteBillType(Field* focus) {
  if (form.codeText.trimmed().isEmpty()) {
    dialogs().warn(QStringLiteral("票据代码不能是空白"));
    if (focus) *focus = Field::Code;
    return false;
  }
  form.codeText = BracketsToParens(form.codeText);
  const QString code = billCode();
  try {
    auto db = OpenDataFile(MainDatabasePath());
    if (!FindBillType(*db, code)) {
      dialogs().warn(QStringLiteral("没有找到该票种：\r\n") + code);
      return false;
    }
    // The database is closed before the question and the password, then opened again to delete.
    db->close();
    if (!dialogs().askYesNo(QStringLiteral("确实要删除该票种吗？请慎重！\r\n") + code, QStringLiteral("警告")))
      return false;
    if (!services_.passGate(ProtectedAction::BillTypeDelete)) return false;
    view_.hideBeforeDelete();
    db = OpenDataFile(MainDatabasePath());
    const int deleted = DeleteBillType(db, code);
    db->close();
    // The tree is refreshed even when nothing was deleted.
    services_.treeChanged();
    // Zero rows means the bill type was gone by the time of the delete, though it was found before
    // the question.
    if (deleted == 0) {
      dialogs().warn(QStringLiteral("没有找到该票种：\r\n") + code);
      return false;
    }
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return false;
  }
  dialogs().message(QStringLiteral("已经删除该票种：\r\n") + code, QString(), Dialogs::Icon::Information);
  return true;
}

}  // namespace mh::billtypes
