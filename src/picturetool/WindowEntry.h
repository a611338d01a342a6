#pragma once
// The windowed part of the picture tool: a shared library in the program's
// tools folder that snapscale loads only when it shows a window or a box, so
// an unattended conversion starts without the graphical libraries.
namespace mh::snapscale {

class DeferredDialogs;

// File name of the library, beside the snapscale program.
inline constexpr const char* kWindowLibraryName = "libsnapscale_window.so";
// Names of its two entry points.
inline constexpr const char* kWindowMainName = "mh_snapscale_window_main";
inline constexpr const char* kShowKeptBoxesName = "mh_snapscale_show_kept_boxes";

// The tool as it runs with its graphical platform: the window, or a command
// line whose result or batch dialog is shown. Returns the exit code.
using WindowMain = int (*)(int argc, char** argv);
// Shows the boxes an unattended conversion kept, on the screen (or on
// standard error when the platform shows nothing); returns code.
using ShowKeptBoxes = int (*)(int argc, char** argv, const DeferredDialogs* kept, int code);

}  // namespace mh::snapscale
