#pragma once
// Fixed facts of the product shown by the main window.
#include <QString>

namespace mh::product {

inline constexpr const char* kName = "墨衡票印通";
inline constexpr const char* kEnglishName = "Moheng Voucher Printer";
// The product's web address: the status bar's background panel at start-up and the tree's web-site node.
inline constexpr const char* kWebAddress = "https://mhpyt.example.com";
inline constexpr const char* kTrayTip = "墨衡票印通，打印必备";

// The program's version as major.minor.revision.
QString VersionText();

}  // namespace mh::product
