#pragma once
// The example picture of the report wizard's first two steps: a small report
// table with a frame round the part the step's choice fills, the row labels
// (step 1) or the column headings (step 2).
#include <QWidget>

namespace mh::reports {

class ReportExamplePicture : public QWidget {
 public:
  enum class Marked { RowLabels, ColumnHeadings, Values };
  ReportExamplePicture(Marked marked, QWidget* parent);

  // The frame's colour: the colour of the step's caption above its list.
  QColor frameColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Marked marked_;
};

}  // namespace mh::reports
