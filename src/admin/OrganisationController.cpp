// What the organisation dialog does, free of widgets: the organisation's names, web address, address,
// contact line and logo in Set.ini [公司参数], and whether the title area shows them.
#include "OrganisationController.h"

#include <QFileInfo>

#include "LogoScaler.h"
#include "common/IniSettings.h"
#include "common/OrganisationSettings.h"
#include "common/ProductInfo.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

// Read once at static initialisation; every read, write and delete below uses this one section.
const QString kSection = OrganisationSection();

// Casts a Field index straight to OrganisationEntry, so the two enums must list the same entries
// in the same order; Field 2 (WebAddress) becomes entry value 2.
OrganisationEntry entry(int field) { return static_cast<OrganisationEntry>(field); }
QString key(int field) { return OrganisationKey(entry(field)); }

}  // namespace

// Only the name, short name and web address have product defaults; Address and Contact get an
// empty box so that its hint can show.
QString OrganisationController::defaultText(Field field) {
  switch (field) {
    case Name: return QString::fromUtf8(product::kName);
    case ShortName: return QString::fromUtf8(product::kEnglishName);
    case WebAddress: return QString::fromUtf8(product::kWebAddress);
    default: return {};
  }
}

QString OrganisationController::hint(Field field) { return OrganisationHint(entry(field)); }

QString OrganisationController::productLogoPath() { return paths::inProgramFolder(QStringLiteral("skin/LOGO.jpg")); }

void OrganisationController::load() {
  for (int f = 0; f < FieldCount; ++f) {
    const QString stored = ReadOrganisationEntry(entry(f));
    // A stored value of only spaces counts as missing and gives the default, while a non-blank
    // value is kept untrimmed.
    texts_[f] = stored.trimmed().isEmpty() ? defaultText(static_cast<Field>(f)) : stored;
  }
  const bool logoExists = QFileInfo(LogoScaler::logoPath()).isFile();
  // Branding needs both 启用LOGO=Y and the logo file; with the file gone the box stays unticked even
  // though the key says Y.
  branding_ = ReadIniValue(kSection, QStringLiteral("启用LOGO")) == QLatin1String("Y") && logoExists;
  shownLogo_ = branding_ ? LogoScaler::logoPath() : productLogoPath();
}

bool OrganisationController::chooseLogo() {
  const QString picture = ShowFileDialog(nullptr, QString(), QStringLiteral("选取一张照片或图片(要求80*54像素)"),
                                         QStringLiteral("图片文件 (*.jpg) (*.jpg *.JPG)"), false);
  // An empty path means the choice was cancelled, so false is returned and nothing changes.
  if (picture.isEmpty()) return false;
  return makeLogo(picture);
}

bool OrganisationController::makeLogo(const QString& picture) {
  // Set before the scaler runs, so the path box shows the picture even when making the logo fails.
  chosenPicture_ = picture;
  LogoScaler scaler;
  scaler.timeoutMs = toolTimeoutMs;
  // On failure shownLogo_ keeps its previous picture.
  if (!scaler.make(picture)) return false;
  shownLogo_ = LogoScaler::logoPath();
  return true;
}

std::optional<TitleBranding> OrganisationController::confirm() {
  const QString name = texts_[Name].trimmed();
  if (name.isEmpty()) {
    dialogs().warn(QStringLiteral("单位名称不能为空白！"));
    return std::nullopt;
  }
  WriteIniValue(kSection, key(Name), name);
  // Starts after Name, which is written above.
  for (int f = ShortName; f < FieldCount; ++f) {
    const QString value = texts_[f].trimmed();
    // A hint is never stored as the entry, even when typed out.
    if (value.isEmpty() || value == hint(static_cast<Field>(f))) DeleteIniKey(kSection, key(f));
    else WriteIniValue(kSection, key(f), value);
  }
  TitleBranding branding;
  if (branding_) {
    branding.name = name;
    branding.shortName = texts_[ShortName].trimmed();
    // With the logo file missing, 启用LOGO keeps its old value and logoPath stays "", which tells
    // the title area to leave its logo alone.
    if (QFileInfo(LogoScaler::logoPath()).isFile()) {
      WriteIniValue(kSection, QStringLiteral("启用LOGO"), QStringLiteral("Y"));
      branding.logoPath = LogoScaler::logoPath();
    }
  } else {
    // Branding off restores the product's names and logo in the title area.
    WriteIniValue(kSection, QStringLiteral("启用LOGO"), QStringLiteral("N"));
    branding.name = QString::fromUtf8(product::kName);
    branding.shortName = QString::fromUtf8(product::kEnglishName);
    branding.logoPath = productLogoPath();
  }
  return branding;
}

}  // namespace mh::admin
