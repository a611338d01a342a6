#pragma once
// Run-wide state of the picture tool. Read and written on the one
// user-interface thread only. Text starts as "", numbers as 0.
#include <QString>
#include <QtGlobal>

namespace mh::snapscale {

// The tool's program file name without its extension: the title of the boxes
// that name the tool itself.
inline constexpr const char* kToolFileTitle = "snapscale";
// The tool's own title, carried by boxes given no title of their own.
inline constexpr const char* kToolTitle = "墨衡照片(批量)缩图宝";
// Title of the result box of an unattended conversion.
inline constexpr const char* kResultTitle = "墨衡图形缩放工具";

// Colour number of the system's button face (a system colour: top bit set).
inline constexpr qint32 kButtonFaceColour = qint32(0x8000000F);

inline int gSourceWidth = 0;       // pixel size of the picture read last
inline int gSourceHeight = 0;
inline QString gCmdPicturePath;    // path from the command line; non-empty = unattended run
inline double gCmdWidthFactor = 0;   // 0 = none
inline double gCmdHeightFactor = 0;  // 0 = none
inline int gCmdLongSide = 0;         // pixels of the longer side, 0 = none
inline qint32 gFillColour = kButtonFaceColour;  // colour of the blank edges
inline QString gSettingsFolder;    // documents folder + "图片缩图宝/", always ending in "/"
inline QString gOutputFormat;      // "" = JPG, else "jpg", "png", "gif" or "bmp"

// The settings in force for this run: whether blank edges are filled, and the
// JPEG quality as the settings box holds it (the command line may change it
// for one run without saving it).
inline bool gFillEdges = false;
inline QString gQualityText = QStringLiteral("85");

// Puts every value above back to its start value (tests, a fresh run).
inline void ResetToolState() {
  gSourceWidth = gSourceHeight = 0;
  gCmdPicturePath.clear();
  gCmdWidthFactor = gCmdHeightFactor = 0;
  gCmdLongSide = 0;
  gFillColour = kButtonFaceColour;
  gSettingsFolder.clear();
  gOutputFormat.clear();
  gFillEdges = false;
  gQualityText = QStringLiteral("85");
}

}  // namespace mh::snapscale
