/*
 * Seals a SQLite image into a clear header followed by its XChaCha20-Poly1305 ciphertext, with the
 * key derived from the password by Argon2id using the header's salt and cost. Every path parses
 * the header first and bounds its cost before deriving a key. A process-wide, mutex-guarded cache
 * keeps derived keys under salt, cost and password digest. It also keeps, under salt and cost
 * alone, the key that actually opened a file, for reopening without a password and for checking a
 * password against it.
 */
#include "database/sealedimage.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <cstring>
#include <map>

namespace sealed {
namespace {

constexpr char kMagic[8] = {'P', 'M', 'S', 'E', 'A', 'L', 'D', 'B'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSaltBytes = crypto_pwhash_argon2id_SALTBYTES;          // 16
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES; // 24
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;  // 32
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;    // 16
// magic, version, ops, mem KiB, salt, nonce. The whole header is authenticated
// as associated data, so a changed cost or salt fails like a changed byte.
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4 + kSaltBytes + kNonceBytes;

// Upper bounds on the cost a file may ask for: the header is read before
// anything is authenticated, so a forged header must not make us spend
// minutes or gigabytes before the tag check rejects it.
constexpr std::uint32_t kMaxOps = 4;
constexpr std::uint32_t kMaxMemKiB = 256 * 1024;

using Key = std::array<unsigned char, kKeyBytes>;

struct Header {
    std::uint32_t ops = 0;
    std::uint32_t memKiB = 0;
    const unsigned char* salt = nullptr;
    const unsigned char* nonce = nullptr;
};

// Little-endian: 0x01020304 is stored as 04 03 02 01.
void putU32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t getU32(const unsigned char* p)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

bool costAcceptable(std::uint32_t ops, std::uint32_t memKiB)
{
    // Memory is bounded below in bytes, as the library's minimum is given in bytes, and above in
    // KiB, as the header stores it.
    return ops >= crypto_pwhash_argon2id_OPSLIMIT_MIN && ops <= kMaxOps
        && std::size_t(memKiB) * 1024 >= crypto_pwhash_argon2id_MEMLIMIT_MIN && memKiB <= kMaxMemKiB;
}

bool sodiumReady()
{
    // sodium_init runs once per process. Its result is kept so that every later call gets the same
    // answer.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Keys this run has derived. `derived` is keyed by everything that goes into
// the derivation; `verified` holds, per salt and cost, the key that actually
// opened a file, for reopening that file by its path alone.
struct KeyCache {
    QMutex mutex;
    std::map<QByteArray, Key> derived;
    std::map<QByteArray, Key> verified;
    int derivations = 0;
};

KeyCache& cache()
{
    static KeyCache c;
    return c;
}

QByteArray saltCostId(const Header& h)
{
    // The cost bytes are appended in host order. The id only names cache entries in this process
    // and is never written out.
    QByteArray id(reinterpret_cast<const char*>(h.salt), kSaltBytes);
    id.append(reinterpret_cast<const char*>(&h.ops), sizeof h.ops);
    id.append(reinterpret_cast<const char*>(&h.memKiB), sizeof h.memKiB);
    return id;
}

QByteArray passwordDigest(const QByteArray& utf8)
{
    // Cache ids hold a hash of the password rather than its text.
    QByteArray digest(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
                       reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size(), nullptr, 0);
    return digest;
}

bool derive(const QByteArray& utf8, const unsigned char* salt, std::uint32_t ops, std::uint32_t memKiB, Key& key)
{
    return crypto_pwhash(key.data(), key.size(), utf8.constData(), utf8.size(), salt, ops,
                         std::size_t(memKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool parseHeader(const QByteArray& file, Header& h)
{
    if (std::size_t(file.size()) < kHeaderBytes + kTagBytes)
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(file.constData());
    if (std::memcmp(p, kMagic, sizeof kMagic) != 0 || getU32(p + 8) != kVersion)
        return false;
    h.ops = getU32(p + 12);
    h.memKiB = getU32(p + 16);
    h.salt = p + 20;
    h.nonce = p + 20 + kSaltBytes;
    return true;
}

UnsealResult decryptWith(const Key& key, const QByteArray& file, const Header& h, unsigned char** image,
                         std::int64_t* imageSize)
{
    const auto* p = reinterpret_cast<const unsigned char*>(file.constData());
    // parseHeader has already ensured the file holds a header and a tag, so neither subtraction
    // can wrap.
    const auto cipherLen = static_cast<unsigned long long>(file.size()) - kHeaderBytes;
    const auto plainLen = cipherLen - kTagBytes;
    // SQLite frees a deserialized image with sqlite3_free, so it must come
    // from sqlite3_malloc64; one spare byte keeps an empty image non-null.
    auto* out = static_cast<unsigned char*>(sqlite3_malloc64(plainLen + 1));
    if (!out)
        return UnsealResult::OutOfMemory;
    unsigned long long written = 0;
    // The header is the associated data, so a changed cost, salt or nonce fails the tag check
    // here, the same as a changed ciphertext byte.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(out, &written, nullptr, p + kHeaderBytes, cipherLen, p,
                                                   kHeaderBytes, h.nonce, key.data()) != 0) {
        sqlite3_free(out);
        return UnsealResult::WrongPasswordOrDamaged;
    }
    *image = out;
    *imageSize = static_cast<std::int64_t>(written);
    return UnsealResult::Ok;
}

} // namespace

KdfCost cheapestCost()
{
    // The library's minimum memory is in bytes and is converted to KiB here.
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN / 1024};
}

KdfCost costCeiling()
{
    return {kMaxOps, kMaxMemKiB};
}

HeaderInfo readHeader(const QByteArray& file)
{
    Header h;
    if (!parseHeader(file, h))
        return {};
    const UnsealResult status = costAcceptable(h.ops, h.memKiB) ? UnsealResult::Ok : UnsealResult::BadCost;
    return {status, {h.ops, h.memKiB}};
}

QByteArray seal(const QByteArray& image, const QString& password, KdfCost cost)
{
    if (!sodiumReady() || !costAcceptable(cost.opsLimit, cost.memLimitKiB))
        return {};
    QByteArray out(qsizetype(kHeaderBytes + image.size() + kTagBytes), '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    // The header is filled in completely before encryption, because encryption authenticates
    // exactly these bytes.
    std::memcpy(p, kMagic, sizeof kMagic);
    putU32(p + 8, kVersion);
    putU32(p + 12, cost.opsLimit);
    putU32(p + 16, cost.memLimitKiB);
    unsigned char* salt = p + 20;
    unsigned char* nonce = salt + kSaltBytes;
    randombytes_buf(salt, kSaltBytes);
    randombytes_buf(nonce, kNonceBytes);

    Key key;
    const QByteArray utf8 = password.toUtf8();
    if (!derive(utf8, salt, cost.opsLimit, cost.memLimitKiB, key))
        return {};
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(p + kHeaderBytes, &written,
                                               reinterpret_cast<const unsigned char*>(image.constData()),
                                               image.size(), p, kHeaderBytes, nullptr, nonce, key.data());
    // The key is wiped once it is no longer needed; only unseal and its relatives keep keys.
    sodium_memzero(key.data(), key.size());
    return out;
}

UnsealResult unseal(const QByteArray& file, const QString& password, unsigned char** image,
                    std::int64_t* imageSize)
{
    if (!sodiumReady())
        return UnsealResult::OutOfMemory;
    Header h;
    if (!parseHeader(file, h))
        return UnsealResult::NotSealed;
    if (!costAcceptable(h.ops, h.memKiB))
        return UnsealResult::BadCost;

    const QByteArray utf8 = password.toUtf8();
    const QByteArray idSaltCost = saltCostId(h);
    // A wrong password also gets its derived key cached, so trying it again skips the derivation
    // but still fails at the tag.
    const QByteArray id = idSaltCost + passwordDigest(utf8);
    Key key;
    KeyCache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        auto it = c.derived.find(id);
        if (it != c.derived.end()) {
            key = it->second;
        } else {
            // Derived under the lock: two threads opening the same file
            // should not both pay for it.
            if (!derive(utf8, h.salt, h.ops, h.memKiB, key))
                return UnsealResult::OutOfMemory;
            ++c.derivations;
            c.derived.emplace(id, key);
        }
    }
    const UnsealResult r = decryptWith(key, file, h, image, imageSize);
    if (r == UnsealResult::Ok) {
        QMutexLocker lock(&c.mutex);
        // Only a key that passed the tag check is kept for the salt and cost, and a later success
        // replaces it.
        c.verified[idSaltCost] = key;
    }
    return r;
}

UnsealResult unsealWithRememberedKey(const QByteArray& file, unsigned char** image, std::int64_t* imageSize)
{
    Header h;
    if (!parseHeader(file, h))
        return UnsealResult::NotSealed;
    Key key;
    {
        KeyCache& c = cache();
        QMutexLocker lock(&c.mutex);
        // No cost check is needed here: a key can be found only for a header that has already been
        // accepted and opened.
        auto it = c.verified.find(saltCostId(h));
        if (it == c.verified.end())
            return UnsealResult::WrongPasswordOrDamaged;
        key = it->second;
    }
    return decryptWith(key, file, h, image, imageSize);
}

int headerSize()
{
    return int(kHeaderBytes);
}

bool passwordMatchesOpened(const QByteArray& header, const QString& password)
{
    // parseHeader wants room for a tag as well; the header alone is enough here.
    const QByteArray buffer = header.left(kHeaderBytes) + QByteArray(kTagBytes, '\0');
    Header h;
    if (!sodiumReady() || !parseHeader(buffer, h) || !costAcceptable(h.ops, h.memKiB))
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray idSaltCost = saltCostId(h);
    const QByteArray id = idSaltCost + passwordDigest(utf8);
    KeyCache& c = cache();
    QMutexLocker lock(&c.mutex);
    auto verified = c.verified.find(idSaltCost);
    // Returning before deriving means a password is never hashed at full cost for a file this run
    // has not opened.
    if (verified == c.verified.end())
        return false;
    auto it = c.derived.find(id);
    if (it == c.derived.end()) {
        Key key;
        if (!derive(utf8, h.salt, h.ops, h.memKiB, key))
            return false;
        ++c.derivations;
        it = c.derived.emplace(id, key).first;
    }
    // sodium_memcmp takes the same time whichever byte differs.
    return sodium_memcmp(it->second.data(), verified->second.data(), kKeyBytes) == 0;
}

bool prepareKey(const QByteArray& header, const QString& password)
{
    const QByteArray buffer = header.left(kHeaderBytes) + QByteArray(kTagBytes, '\0');
    Header h;
    if (!sodiumReady() || !parseHeader(buffer, h) || !costAcceptable(h.ops, h.memKiB))
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray id = saltCostId(h) + passwordDigest(utf8);
    KeyCache& c = cache();
    QMutexLocker lock(&c.mutex);
    // A key already derived, whether by an unseal or an earlier call, is not derived again.
    if (c.derived.count(id))
        return true;
    Key key;
    if (!derive(utf8, h.salt, h.ops, h.memKiB, key))
        return false;
    ++c.derivations;
    c.derived.emplace(id, key);
    return true;
}

int keyDerivationCount()
{
    // Reads under the mutex, so this waits for any derivation in progress.
    QMutexLocker lock(&cache().mutex);
    return cache().derivations;
}

} // namespace sealed
