#include "core/recorddb/dbfirstpage.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace tavrel {

namespace {
constexpr int PageSize = 1024;
constexpr int SaltSize = 16;
constexpr int KeySize = 32;
constexpr int BlockSize = 16;
/// Bytes kept at the end of every page: the IV (16) and the HMAC (20), to whole blocks.
constexpr int Reserve = 48;
constexpr int KdfRounds = 64000;
} // namespace

bool passwordOpensFirstPage(const QByteArray &firstPage, const QString &password)
{
    if (firstPage.size() < PageSize || password.isEmpty())
        return false;
    const QByteArray secret = password.toUtf8();
    std::array<unsigned char, KeySize> key{};
    const auto *salt = reinterpret_cast<const unsigned char *>(firstPage.constData());
    if (PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), int(secret.size()), salt, SaltSize,
                               KdfRounds, KeySize, key.data())
        != 1) {
        return false;
    }
    // The first block after the salt holds header bytes 16..31; in CBC it needs only the IV.
    const auto *iv =
        reinterpret_cast<const unsigned char *>(firstPage.constData() + PageSize - Reserve);
    const auto *block = salt + SaltSize;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::array<unsigned char, BlockSize * 2> plain{};
    int length = 0;
    if (!context
        || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1
        || EVP_DecryptUpdate(context.get(), plain.data(), &length, block, BlockSize) != 1
        || length != BlockSize) {
        return false;
    }
    // Header bytes 16..23: page size 1024 (big-endian), the file format versions (1 or 2),
    // the reserve at the end of each page and the fixed payload fractions 64, 32, 32.
    const bool versions = plain[2] >= 1 && plain[2] <= 2 && plain[3] >= 1 && plain[3] <= 2;
    return plain[0] == 0x04 && plain[1] == 0x00 && versions && plain[4] == Reserve
           && plain[5] == 64 && plain[6] == 32 && plain[7] == 32;
}

} // namespace tavrel
