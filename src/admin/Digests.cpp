#include "Digests.h"

#include <sodium.h>

#include <stdexcept>

#include "SystemRandom.h"
#include "TextDigest.h"

namespace mh::admin {
namespace {

// Symbols of ".", " ", "0".."9" and "-", in that order.
const TextDigest& sealDigest() {
  static const TextDigest digest(317, 125, QStringLiteral("kQ7xT2bLm9Wsz"));
  return digest;
}

// One symbol per decimal digit of the stored-password prefix.
const char kPrefixSymbols[] = "Hq3#Zr8@Lm";

PasswordHashCost& currentCost() {
  static PasswordHashCost cost = InteractivePasswordHashCost();
  return cost;
}

void requireSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString ParamDigest(const QString& text) { return sealDigest().digest(text); }

PasswordHashCost InteractivePasswordHashCost() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordHashCost MinimumPasswordHashCost() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void SetPasswordHashCost(const PasswordHashCost& cost) { currentCost() = cost; }

QString PasswordDigest(const QString& password) {
  requireSodium();
  const QByteArray bytes = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        currentCost().opsLimit, currentCost().memLimit) != 0)
    throw std::runtime_error("password hash failed");
  return QString::fromLatin1(out);
}

QString StoredPasswordPrefix() {
  const QString digits = QString::number(SystemRandomBetween(1000, 9999));
  QString prefix;
  for (QChar d : digits) prefix += QLatin1Char(kPrefixSymbols[d.digitValue()]);
  return prefix;
}

QString MakeStoredPassword(const QString& password) {
  return StoredPasswordPrefix() + PasswordDigest(password.trimmed());
}

bool PasswordMatchesStored(const QString& password, const QString& storedPassword) {
  if (storedPassword.size() <= 4) return false;
  requireSodium();
  const QByteArray hash = storedPassword.mid(4).toLatin1();
  // Stored trimmed, so checked trimmed: a password chosen with blanks around
  // it is the one its owner types again.
  const QByteArray bytes = password.trimmed().toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                  static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace mh::admin
