/*
 * Checks Ed25519 signatures with libcrypto functions looked up at run time. A verification tests
 * the sizes, fetches the function table shared by all calls, builds a key and a context, then
 * makes one verify call; a failure at any step gives false. Hex keys are decoded separately into
 * the 32 raw bytes verification expects.
 */
#include "platform/Signature.h"

#include "platform/LazyLibrary.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>

namespace platform {

namespace {

// OpenSSL's libcrypto, loaded at the first verification rather than at every start (only a
// program update is verified). Not found: every signature is refused.
struct Crypto {
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
    bool usable = false;
};

const Crypto &crypto()
{
    // Initialised once, even with concurrent first callers; a failed load is not retried while the
    // program runs.
    static const Crypto c = [] {
        LazyLibrary lib{{"crypto", "3"}, {"libcrypto-3-x64", ""}, {"libcrypto-3", ""}};
        Crypto c;
        // The chain stops at the first missing function, leaving later pointers null, so test
        // `usable` before calling any.
        c.usable = lib.resolve(c.newRawPublicKey, "EVP_PKEY_new_raw_public_key")
                   && lib.resolve(c.freeKey, "EVP_PKEY_free") && lib.resolve(c.newContext, "EVP_MD_CTX_new")
                   && lib.resolve(c.freeContext, "EVP_MD_CTX_free") && lib.resolve(c.verifyInit, "EVP_DigestVerifyInit")
                   && lib.resolve(c.verify, "EVP_DigestVerify");
        return c;
    }();
    return c;
}

} // namespace

bool Signature::verifyEd25519(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey)
{
    if (signature.size() != 64 || publicKey.size() != 32)
        return false;
    const Crypto &o = crypto();
    if (!o.usable)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        o.newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(publicKey.constData()),
                          32),
        o.freeKey);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(o.newContext(), o.freeContext);
    if (!ctx || o.verifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Errors can be negative, which would convert to true, so only 1 counts as valid.
    return o.verify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()),
                    reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()))
           == 1;
}

QByteArray Signature::keyFromHex(const QByteArray &hex)
{
    if (hex.size() != 64)
        return {};
    // fromHex skips invalid characters: 62 digits plus "zz" would give 31 bytes instead of an
    // empty result.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(hex);
}

} // namespace platform
