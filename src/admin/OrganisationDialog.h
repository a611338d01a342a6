#pragma once
// The organisation dialog: the own organisation's names, addresses and logo.
// A thin view over OrganisationController.
#include <QDialog>
#include <functional>

#include "OrganisationController.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mh::admin {

class OrganisationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OrganisationDialog(QWidget* parent = nullptr);

  OrganisationController& controller() { return controller_; }
  // What "确定(&O)" decided for the title area; nullopt until then.
  const std::optional<TitleBranding>& branding() const { return branding_; }

  QLineEdit* fieldEdits[OrganisationController::FieldCount] = {};  // by OrganisationController::Field
  QFrame* logoFrame = nullptr;  // the logo row
  QLabel* logoPicture = nullptr;
  QLineEdit* logoPathEdit = nullptr;
  QToolButton* chooseLogoButton = nullptr;
  QCheckBox* brandingCheckBox = nullptr;
  QPushButton* okButton = nullptr;  // 确定
  QPushButton* cancelButton = nullptr;  // 放弃

 public slots:
  void confirm();
  void chooseLogo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showLogo();

  OrganisationController controller_;
  std::optional<TitleBranding> branding_;
};

// Shows the dialog modally; on confirmation hands what the title area shows
// to apply.
void ShowOrganisationDialog(const std::function<void(const TitleBranding&)>& apply, QWidget* parent = nullptr);

}  // namespace mh::admin
