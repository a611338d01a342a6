#pragma once
// The two digests of the administration and the stored form of a password.
//
// A stored password is four prefix symbols followed by the password digest;
// every check ignores the first four characters. The password digest is a
// salted, slow hash (Argon2id in libsodium's string form, about 97
// characters), so the stored value cannot be turned back into the password
// and one password is stored differently every time. The seal digest of the
// rights table is the keyless TextDigest: it only marks rows the program
// wrote.
#include <QString>

namespace mh::admin {

// Seal of a value of the rights table (applied to the 7-digit ID2 of a row).
QString ParamDigest(const QString& text);

// Salted Argon2id hash of a password, as libsodium's self-describing string.
// Throws std::runtime_error when the hash cannot be made (out of memory).
QString PasswordDigest(const QString& password);

// The four prefix symbols: a random number from 1000 to 9999 with each digit
// replaced by its symbol from a table of ten.
QString StoredPasswordPrefix();

// The value stored for a password: prefix + PasswordDigest(trimmed password).
QString MakeStoredPassword(const QString& password);

// True when password, trimmed of surrounding blanks as it was when stored, is
// the one whose digest the stored value holds from its fifth character on.
bool PasswordMatchesStored(const QString& password, const QString& storedPassword);

// Cost of the password hash. The program uses the standard cost below;
// tests lower it to keep fast. Existing stored values keep the
// cost they were made with, so checks are unaffected.
struct PasswordHashCost {
  unsigned long long opsLimit;
  size_t memLimit;
};
PasswordHashCost StandardPasswordHashCost();
PasswordHashCost MinimumPasswordHashCost();
void SetPasswordHashCost(const PasswordHashCost& cost);

}  // namespace mh::admin
