#pragma once
// The course files on disk are sealed database images: a small clear header
// (format tag, key-derivation cost, salt, nonce) followed by the SQLite image
// encrypted and authenticated with a key derived from the password. Anyone can
// read the header; nobody without the password can read or alter the rest
// without the open failing.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace sealed {

// Argon2id cost. The default is libsodium's "interactive" level: slow enough
// to make guessing expensive, paid once per file per run (see deriveKey).
struct KdfCost {
    std::uint32_t opsLimit = 2;
    std::uint32_t memLimitKiB = 64 * 1024;
};

// The cheapest cost that readers accept; for test fixtures only.
KdfCost cheapestCost();
// The dearest cost that readers accept: what a forged header can make an open
// spend before the tag check rejects it.
KdfCost costCeiling();

// Encrypts a database image under the password with a fresh salt and nonce.
// Empty result only if libsodium cannot start or the cost is out of bounds.
QByteArray seal(const QByteArray& image, const QString& password, KdfCost cost = {});

enum class UnsealResult { Ok, NotSealed, BadCost, WrongPasswordOrDamaged, OutOfMemory };

// What a file's clear header says, read without deriving a key: Ok with the
// cost it asks for, NotSealed, or BadCost. unseal checks the same things first.
struct HeaderInfo {
    UnsealResult status = UnsealResult::NotSealed;
    KdfCost cost;
};
HeaderInfo readHeader(const QByteArray& file);

// Decrypts a sealed file's bytes into a buffer from sqlite3_malloc64, so that
// SQLite can take ownership of it. On Ok, *image and *imageSize are set and the
// caller owns the buffer; otherwise nothing is allocated.
// The derived key is remembered for this run (keyed by salt, cost and a hash
// of the password), so a second open of the same file skips the derivation.
UnsealResult unseal(const QByteArray& file, const QString& password, unsigned char** image,
                    std::int64_t* imageSize);

// Same as unseal, but with only the key cached for this file's salt and cost
// from an earlier successful unseal; NotSealed/WrongPasswordOrDamaged when
// there is no such key. Lets a file be reopened by path without its password.
UnsealResult unsealWithRememberedKey(const QByteArray& file, unsigned char** image,
                                     std::int64_t* imageSize);

// True when `password` is the one that already opened a file with this
// header (its first headerSize() bytes) in this run; derives at most once.
bool passwordMatchesOpened(const QByteArray& header, const QString& password);
int headerSize();

// Derives and remembers the key for a file with this header, without opening
// it, so that a later unseal finds it ready (start-up can do this off the
// user-interface thread). False for a header that is not ours.
bool prepareKey(const QByteArray& header, const QString& password);

// How many key derivations this run has done (for the benchmark and tests of
// the cache).
int keyDerivationCount();

} // namespace sealed
