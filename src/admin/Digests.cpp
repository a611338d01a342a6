// The two digests of the administration and the stored form of a password.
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
  static PasswordHashCost cost = StandardPasswordHashCost();
  return cost;
}

void requireSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

QString ParamDigest(const QString& text) { return sealDigest().digest(text); }

// Argon2id with 7 MiB, 5 passes and one lane: one of the equal-strength
// configurations OWASP's password storage guidance lists as its minimum. The
// check runs at every start-up login, and of those configurations this one is
// the quickest on an office machine (about 17 ms against 40 ms for 19 MiB
// with 2 passes), its memory being the smallest.
PasswordHashCost StandardPasswordHashCost() { return {5, 7u * 1024u * 1024u}; }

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
