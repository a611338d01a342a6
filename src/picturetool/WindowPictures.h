#pragma once
// The pictures the tool's window draws itself: the start picture (also its
// icon) and the small pictures of the file list's entries.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace mh::snapscale {

QImage startPicture();
// For an entry whose file is no picture or is damaged.
QIcon notAPictureIcon();
// For an entry whose preview is still being made.
QIcon pendingIcon();
// image centred on an icon of the list's preview size.
QIcon fittedIcon(const QImage& image);
// The face of the batch button "批量转换", for a batch started where that
// button is not on the screen (a folder on the command line).
QPixmap batchButtonPicture();

}  // namespace mh::snapscale
