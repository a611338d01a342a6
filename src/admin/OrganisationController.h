#pragma once
// What the organisation dialog OrganisationDialog does, free of widgets: the own
// organisation's name, short name, web address, address and contact line in
// Set.ini [公司参数], its logo, and whether the title area shows them in
// place of the product's own.
#include <QString>
#include <optional>

namespace mh::admin {

// What the title area shows after a confirmation.
struct TitleBranding {
  QString name;       // the organisation name label
  QString shortName;  // the short-name label
  QString logoPath;   // logoPicture's picture; "" = leave the logo as it is
};

class OrganisationController {
 public:
  enum Field { Name, ShortName, WebAddress, Address, Contact, FieldCount };

  // Fills the boxes from the keys (the defaults where a key is missing or
  // blank) and ticks the branding box when it is on and the logo exists.
  void load();

  QString text(Field field) const { return texts_[field]; }
  void setText(Field field, const QString& text) { texts_[field] = text; }
  bool branding() const { return branding_; }
  void setBranding(bool on) { branding_ = on; }
  // The path of the picture chosen last (TxtLogo).
  const QString& chosenPicture() const { return chosenPicture_; }
  // The logo the dialog shows: CORP_LOGO.jpg once it exists and is in use or
  // was just made, else the product's logo.
  const QString& shownLogo() const { return shownLogo_; }

  // Asks for a picture and makes the logo from it at once (also when the
  // dialog is then cancelled). False when nothing changed.
  bool chooseLogo();
  // Makes the logo from a picture (what chooseLogo does after the choice).
  bool makeLogo(const QString& picture);
  // Longest wait for the picture tool.
  int toolTimeoutMs = 30000;

  // "确定(&O)": writes the keys and returns what the title area shows, or
  // nullopt (after a warning) when the name is blank; nothing is written then.
  std::optional<TitleBranding> confirm();

  // What a box holds when its key is missing or blank: the product's name,
  // English name and web address; nothing for the address and contact line,
  // whose boxes show hint() instead.
  static QString defaultText(Field field);
  // The hint shown in an empty box; never stored.
  static QString hint(Field field);
  static QString productLogoPath();

 private:
  QString texts_[FieldCount];
  bool branding_ = false;
  QString chosenPicture_;
  QString shownLogo_;
};

}  // namespace mh::admin
