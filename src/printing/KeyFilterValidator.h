#pragma once
// A line edit's key filter as a validator: a text is accepted when every
// character, typed one after another, would have passed the filter. Covers
// typing and pasting alike.
#include <QValidator>
#include <functional>

namespace mh::printing {

class KeyFilterValidator : public QValidator {
 public:
  using Accepts = std::function<bool(const QString& current, QChar key)>;
  KeyFilterValidator(Accepts accepts, QObject* parent) : QValidator(parent), accepts_(std::move(accepts)) {}

  State validate(QString& input, int& pos) const override;

 private:
  Accepts accepts_;
};

}  // namespace mh::printing
