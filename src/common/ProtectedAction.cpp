// The actions the permission gate stands in front of, with the two texts of each: the action as the rights table and
// billcan.txt store it, and the reason the password dialog shows.
#include "ProtectedAction.h"

namespace mh {
namespace {

struct ActionTexts {
  ProtectedAction action;
  const char* stored;
  const char* prompt;
};

// The one table of both texts; the entries stand in the enum's order.
constexpr ActionTexts kTexts[] = {
    {ProtectedAction::BillSetupWizard, "运行票据设置向导", "*运行票据设置向导，需要验证权限"},
    {ProtectedAction::BillPreview, "票据预览功能", "*票据预览，需要验证权限"},
    {ProtectedAction::BatchPrint, "批量打印功能", "*批量打印功能，需要验证权限"},
    {ProtectedAction::QueryConditions, "设置查询条件", "*设置查询条件，需要验证权限"},
    {ProtectedAction::ReportWizard, "运行报表设置向导", "*运行报表设置向导，需要验证权限"},
    {ProtectedAction::FinalPrint, "正式打印功能", "*正式打印功能，需要验证权限"},
    {ProtectedAction::StartNumberChange, "号码控制起始号修改", "*号码控制起始号修改，需要验证权限"},
    {ProtectedAction::BillPictureChange, "修改删除票据图片", "*修改删除票据图片，需要验证权限"},
    {ProtectedAction::BillTypeDelete, "删除票据品种", "*删除票据品种，需要验证权限"},
    {ProtectedAction::CategoryDelete, "删除票据大类", "*删除票据大类，需要验证权限"},
    {ProtectedAction::TemplateImport, "票据导入", "*票据导入，需要验证权限"},
    {ProtectedAction::TemplateExport, "票据导出", "*票据导出，需要验证权限"},
    {ProtectedAction::Backup, "软件备份", "*软件备份功能，需要验证权限"},
    {ProtectedAction::Restore, "软件恢复", "*软件恢复功能，需要验证权限"},
    {ProtectedAction::OperatorSettings, "用户信息与登录设置", "*用户信息与登录设置，需要验证权限"},
    {ProtectedAction::OrganisationSettings, "公司LOGO等信息设定", "*公司LOGO等信息设定，需要验证权限"},
    {ProtectedAction::SignatureChange, "更换电子签名图", "*更换电子签名图，需要验证权限"},
    {ProtectedAction::SignatureClear, "清除电子签名图", "*清除电子签名图，需要验证权限"},
};

static_assert(std::size(kTexts) == kProtectedActionCount, "one row per protected action");

constexpr bool inEnumOrder() {
  for (int i = 0; i < kProtectedActionCount; ++i)
    if (static_cast<int>(kTexts[i].action) != i) return false;
  return true;
}
static_assert(inEnumOrder(), "the rows stand in the enum's order");

const ActionTexts& textsOf(ProtectedAction action) { return kTexts[static_cast<int>(action)]; }

}  // namespace

const std::array<ProtectedAction, kProtectedActionCount>& AllProtectedActions() {
  static const auto all = [] {
    std::array<ProtectedAction, kProtectedActionCount> actions{};
    for (int i = 0; i < kProtectedActionCount; ++i) actions[i] = kTexts[i].action;
    return actions;
  }();
  return all;
}

QString ActionText(ProtectedAction action) { return QString::fromUtf8(textsOf(action).stored); }

QString ActionPrompt(ProtectedAction action) { return QString::fromUtf8(textsOf(action).prompt); }

}  // namespace mh
