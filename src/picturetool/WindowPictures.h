#pragma once
// The pictures the tool's window draws itself: the start picture (also its
// icon) and the face of the batch button.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace mh::snapscale {

QImage startPicture();
// The face of the batch button "批量转换", for a batch started where that
// button is not on the screen (a folder on the command line).
QPixmap batchButtonPicture();

}  // namespace mh::snapscale
