#pragma once
// Step 1 of the bill-type wizard without its window: adding, renaming and
// deleting categories in billsort.ini.
#include <QString>

#include "WizardServices.h"

namespace mh::billtypes {

class CategoryController {
 public:
  enum class Field { None, Code, Name };
  struct Outcome {
    bool openBillTypeDialog = false;
    QString handOver;          // the category line for step 2, "" = none preselected
    Field focus = Field::None; // box that takes the focus after a refusal
  };

  explicit CategoryController(const WizardServices& services) : services_(services) {}

  QString code;  // categoryCodeEdit, at most two characters
  QString name;  // categoryNameEdit, at most ten characters

  // "下一步(&N)": adds or renames the category, then step 2.
  Outcome next();
  // "跳过本步(&S)": step 2 with no category preselected.
  Outcome skip() const { return Outcome{true, QString(), Field::None}; }
  // The delete picture: removes a category no bill type uses.
  void remove();

 private:
  QString lineFor(const QString& categoryCode, const QString& categoryName) const;
  const WizardServices& services_;
};

}  // namespace mh::billtypes
