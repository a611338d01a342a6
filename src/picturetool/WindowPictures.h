#pragma once
// The pictures the tool's window draws itself: the start picture (also its
// icon) and the small pictures of the file list's entries.
#include <QIcon>
#include <QImage>

namespace mh::snapscale {

QImage startPicture();
// For an entry whose file is no picture or is damaged.
QIcon notAPictureIcon();
// For an entry whose preview is still being made.
QIcon pendingIcon();
// image centred on an icon of the list's preview size.
QIcon fittedIcon(const QImage& image);

}  // namespace mh::snapscale
