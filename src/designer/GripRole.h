#pragma once
// The six grips around the current block, by what each one drags, and their
// places, reached by a grip's name or, walking all of them, by index.
#include <QPoint>
#include <array>
#include <cstddef>

namespace mh {

inline constexpr int kGripCount = 6;

// The values are the grips' indexes (their widgets' names grip0..grip5).
enum class Grip {
  Move = 0,         // outside the top-left corner: moves the block
  Top = 1,          // top middle: the top edge
  TopRight = 2,     // outside top-right: the top and right edges
  BottomLeft = 3,   // outside bottom-left: the left and bottom edges
  Bottom = 4,       // bottom middle: the bottom edge
  BottomRight = 5,  // outside bottom-right: the right and bottom edges
};

inline constexpr std::array<Grip, kGripCount> kGrips = {Grip::Move,       Grip::Top,    Grip::TopRight,
                                                        Grip::BottomLeft, Grip::Bottom, Grip::BottomRight};

constexpr std::size_t GripIndex(Grip grip) { return static_cast<std::size_t>(grip); }

// One point per grip.
struct GripPoints : std::array<QPoint, kGripCount> {
  using std::array<QPoint, kGripCount>::operator[];
  QPoint& operator[](Grip grip) { return (*this)[GripIndex(grip)]; }
  const QPoint& operator[](Grip grip) const { return (*this)[GripIndex(grip)]; }
};

}  // namespace mh
