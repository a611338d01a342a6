#pragma once
// The look the two wizard dialogs share: a title strip with a close label, the
// skin's guide picture on the left, picture buttons from the skin and grey
// hints, laid out at 11250 x 5700 twips.
#include <QString>

class QDialog;
class QLabel;
class QToolButton;
class QWidget;

namespace mh::billtypes {

// The title strip; its title and close labels are returned through the
// pointers. The close label sends linkActivated when clicked.
QWidget* MakeWizardTitle(QDialog* dialog, const QString& text, QLabel** title, QLabel** close);
// The skin's guide.jpg.
QLabel* MakeWizardSidePicture(QDialog* dialog);
// A flat button showing a picture of the current skin (relative to its
// folder); the tooltip also names it when the picture is missing.
QToolButton* MakePictureButton(QWidget* parent, const QString& skinPicture, const QString& toolTip);
QLabel* MakeHint(QWidget* parent, const QString& text);
// Title across the top, the side picture left of the panel; fixed size.
void LayOutWizard(QDialog* dialog, QWidget* title, QLabel* side, QWidget* panel);

}  // namespace mh::billtypes
