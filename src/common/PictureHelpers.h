#pragma once
// Where a picture lands in a box: fitted or stretched, or with its aspect
// kept; and the notice of a box without a picture.
#include <QRect>
#include <QSize>
#include <QString>

namespace mh {

// The notice written into a box whose row keeps no picture.
inline constexpr const char* kNoPictureNotice = "无票据影印照片";

// Where an image of size image lands in a box of inner size box.
// fit true and the image larger than the box in either direction: a
// wider-than-high image takes the box's width, any other the box's height,
// centred the other way (it may overflow and be clipped); fit true and the
// image not larger: its own size, centred; fit false: the whole box.
// An empty rectangle for an image without area.
// Divisions are rounded halves to even.
QRect fitRectForImage(const QSize& image, const QSize& box, bool fit);

// Where a source of inner size source lands in a target of inner size target:
// a strictly wider-than-high source fills the target's width, any other its
// height, centred the other way, also when the source is smaller. An empty
// rectangle for a source without area.
QRect fitRectForAspect(const QSize& source, const QSize& target);

}  // namespace mh
