/*
 * Checks signatures with OpenSSL and turns hexadecimal key text into the raw bytes the check
 * takes. A refused key text becomes an empty array, which verifyEd25519() rejects by its length.
 */
#include "platform/Signature.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace platform {

bool Signature::verifyEd25519(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    if (signature.size() != 64 || publicKey.size() != 32)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), 32),
        &EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Compared with 1 because errors can give a negative value, which would pass as true in a
    // plain bool test.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                            size_t(data.size()))
        == 1;
}

QByteArray Signature::keyFromHex(const QByteArray &hex)
{
    if (hex.size() != 64)
        return {};
    // QByteArray::fromHex() skips characters that are not hexadecimal, so they must be refused
    // beforehand.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(hex);
}

} // namespace platform
