#pragma once
// The example picture of the category step: the category tree as the main
// window shows it, with a red frame round the category codes (01, 04, 08),
// which is where a category's code appears.
#include <QWidget>

namespace mh::billtypes {

class CategoryExamplePicture : public QWidget {
 public:
  explicit CategoryExamplePicture(QWidget* parent);

  // Where the red frame lies, in the picture's own pixels.
  QRect frame() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace mh::billtypes
