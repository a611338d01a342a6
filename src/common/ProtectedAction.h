#pragma once
// The actions the permission gate stands in front of, with the two texts of
// each: the action as the rights table and billcan.txt store it, and the
// reason the password dialog shows. Callers name an action by the enum, so a
// misspelt text can never become a new, reserved action of its own.
#include <QString>
#include <array>

namespace mh {

// In the order of billcan.txt.
enum class ProtectedAction {
  BillSetupWizard,       // 运行票据设置向导
  BillPreview,           // 票据预览功能
  BatchPrint,            // 批量打印功能
  QueryConditions,       // 设置查询条件
  ReportWizard,          // 运行报表设置向导
  FinalPrint,            // 正式打印功能
  StartNumberChange,     // 号码控制起始号修改
  BillPictureChange,     // 修改删除票据图片
  BillTypeDelete,        // 删除票据品种
  CategoryDelete,        // 删除票据大类
  TemplateImport,        // 票据导入
  TemplateExport,        // 票据导出
  Backup,                // 软件备份
  Restore,               // 软件恢复
  OperatorSettings,      // 用户信息与登录设置
  OrganisationSettings,  // 公司LOGO等信息设定
  SignatureChange,       // 更换电子签名图
  SignatureClear,        // 清除电子签名图
};

inline constexpr int kProtectedActionCount = static_cast<int>(ProtectedAction::SignatureClear) + 1;

// Every action, in the order of billcan.txt.
const std::array<ProtectedAction, kProtectedActionCount>& AllProtectedActions();

// The action's text in the rights table, e.g. "票据预览功能".
QString ActionText(ProtectedAction action);
// The reason shown in the password dialog, e.g. "*票据预览，需要验证权限".
QString ActionPrompt(ProtectedAction action);

}  // namespace mh
