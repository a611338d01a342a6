#pragma once
// Step 2 of the bill-type wizard without its window: the boxes of the
// bill-type dialog, looking a bill type up by its code, the background
// picture, saving and deleting a bill type.
#include <QImage>
#include <QString>
#include <QStringList>

#include "BillTypeStepView.h"
#include "PartNameEditor.h"
#include "WizardServices.h"

namespace mh::billtypes {

// The background states the background label shows; any other text is the path of
// a chosen picture.
inline constexpr const char* kKeepBackground = "保留原背景图片";
inline constexpr const char* kNoBackground = "禁止背景";

// The values of the dialog's boxes.
struct BillTypeForm {
  QStringList categories;   // categoryCombo: category lines of billsort.ini
  int categoryIndex = -1;
  QString codeText;         // codeEdit: the code within the category
  QString name;             // nameEdit
  QString startNumber;      // startNumberEdit
  int partIndex = 0;        // partCountCombo: parts - 1
  QString width;            // widthEdit, millimetres
  QString height;           // heightEdit
  QString notes;            // notesEdit
  QString backgroundState;  // backgroundLabel
  QImage background;        // backgroundPreview: the background at full size, null = none shown
};

class BillTypeController {
 public:
  enum class Field { None, Code, Name, StartNumber, Width, Height };
  enum class SaveKind { NotSaved, Added, Changed };
  struct SaveResult {
    SaveKind kind = SaveKind::NotSaved;
    Field focus = Field::None;
  };

  // The view must outlive the controller.
  BillTypeController(const WizardServices& services, BillTypeStepView& view);

  BillTypeForm form;
  PartNameEditor partNames;  // kept between saves, prepared before each use

  // The dialog opens: on the bill type open in the main window when there is
  // one, with the category of handOver (a billsort.ini line) or else of the
  // open bill type preselected.
  void open(const QString& handOver);

  // "票据代码(" + category code + "-" + trimmed code + ")".
  QString codeLabel() const;
  // The category code of the selected list item, "" when none.
  QString selectedCategoryCode() const;
  // The whole bill code the boxes name.
  QString billCode() const;

  // Fills the boxes from the zhong row of code (Enter in the code box).
  void loadBillRow(const QString& code);
  void lookUpTypedCode() { loadBillRow(billCode()); }

  // Background size the typed paper size requires, recomputed from the boxes.
  void sizeChanged();
  int requiredWidthPx() const { return requiredWidthPx_; }
  int requiredHeightPx() const { return requiredHeightPx_; }
  QString requiredSizeText() const;

  // "选择图片...": a picture file becomes the background.
  void choosePicture();
  // "清除背景图片！" behind its gate.
  void clearBackground();
  // "背景图从哪里来？"
  void showBackgroundHelp() const;

  // "完成(&F)".
  SaveResult save();
  // The delete picture: true when a bill type was deleted (the dialog closes).
  bool deleteBillType(Field* focus = nullptr);

 private:
  // The bill type open in the main window, "" = none.
  QString openBillCode() const;
  QString keptPictureSource() const;
  bool validate(SaveResult& result, double& widthMm, double& heightMm);

  const WizardServices& services_;
  BillTypeStepView& view_;
  int requiredWidthPx_ = 0;
  int requiredHeightPx_ = 0;
  bool sizeTyped_ = false;
  // Code of the row whose picture the dialog shows as the one to keep.
  QString loadedPictureCode_;
};

}  // namespace mh::billtypes
