#pragma once
// What the formula-source dialog FormulaSourceDialog does, free of widgets: it asks
// the source of one derived block (modes "1".."7", "A", "B") and turns the
// user's choice into the block's complete auto-mode code.
#include <QString>
#include <QStringList>
#include <array>

#include "billmodel/AutoMode.h"

namespace mh {

class FormulaSourceController {
 public:
  // The rounding choices of the calculation options and their suffixes.
  static const QStringList& roundingItems();
  static QString roundingSuffix(int position);

  // Prepares the dialog for block i (1..n) whose code is code, with the
  // blocks' mnemonics (index 0 = block 1) and the list item of its mode.
  void prepare(int i, const QString& code, const QStringList& mnemonics, const QString& modeItem);

  // Shown fields.
  QString caption() const { return caption_; }
  QString explanation() const { return explanation_; }  // the explanation label
  const QStringList& blockList() const { return list_; }
  int blockNumber() const { return block_; }
  bool multiSource() const { return mode_ == AutoMode::BlockComposition; }  // the multi-source group shown, else the single-source one
  // Option k of the shown frame (F2: 0..3, F3: 0..2) is offered.
  bool optionVisible(int k) const;
  int option() const { return option_; }  // -1 = none chosen
  int listSelection() const { return selection_; }  // list position, -1 = none
  QString source() const { return text_; }  // TxtAdd
  bool sourceEditable() const { return textEnabled_; }
  bool roundingVisible() const;
  int roundingPosition() const { return rounding_; }  // -1 = none

  // The user's actions.
  void chooseOption(int k);
  void setSource(const QString& text) { text_ = text; }
  // Clicking block b (1..n) in the list; returns the warning shown, "" = none.
  QString clickBlock(int b);
  void chooseRounding(int position);

  // "确定(&O)": "" and the dialog closes with code(); otherwise the message
  // to show (stop box when stopIcon) and the dialog stays open.
  QString confirm(bool* stopIcon = nullptr);
  // "以后再说".
  void postpone();

  bool decided() const { return decided_; }
  bool postponed() const { return postponed_; }
  QString code() const { return code_; }

 private:
  void select(int position);
  void setRoundingFromSetting(const QString& setting);

  int block_ = 0;
  AutoMode mode_ = AutoMode::None;
  QString caption_;
  QString explanation_;
  QStringList list_;
  std::array<bool, 4> visible_{true, true, true, true};
  int option_ = -1;
  int selection_ = -1;
  QString text_;
  bool textEnabled_ = true;
  int rounding_ = -1;
  bool decided_ = false;
  bool postponed_ = false;
  QString code_;
};

}  // namespace mh
