#pragma once
// The seven hot areas of the welcome page, each a link drawn on the page's
// picture. The values are the areas' places in the window's list of hot-area
// labels (welcomeHotAreaLabels(n)), in the order the page's links run.
#include <array>

namespace mh {

enum class WelcomeHotArea {
  BillCategories = 0,  // 设置票据所属大类: the wizard
  BillTypes = 1,       // 设置具体票据: the wizard
  PrintBlocks = 2,     // 设置票据打印字块
  RecordEntry = 3,     // 数据录入
  Query = 4,           // 数据查询
  PreviewAndPrint = 5, // 预览与打印
  Reports = 6,         // 统计报表
};

inline constexpr std::array<WelcomeHotArea, 7> kWelcomeHotAreas = {
    WelcomeHotArea::BillCategories, WelcomeHotArea::BillTypes,       WelcomeHotArea::PrintBlocks,
    WelcomeHotArea::RecordEntry,    WelcomeHotArea::Query,           WelcomeHotArea::PreviewAndPrint,
    WelcomeHotArea::Reports};

// The area's place in the list of hot-area labels.
constexpr int WelcomeHotAreaIndex(WelcomeHotArea area) { return static_cast<int>(area); }

}  // namespace mh
