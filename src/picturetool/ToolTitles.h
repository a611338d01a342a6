#pragma once
// The picture tool's titles.

namespace mh::snapscale {

// The tool's program file name without its extension: the title of the boxes
// that name the tool itself.
inline constexpr const char* kToolFileTitle = "snapscale";
// The tool's own title, carried by boxes given no title of their own.
inline constexpr const char* kToolTitle = "墨衡照片(批量)缩图宝";
// Title of the result box of an unattended conversion.
inline constexpr const char* kResultTitle = "墨衡图形缩放工具";

}  // namespace mh::snapscale
