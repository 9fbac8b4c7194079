#pragma once

#include <QByteArray>

namespace platform {

// Detached Ed25519 signatures (RFC 8032), as `openssl pkeyutl -sign -rawin` writes them.
class Signature {
public:
    // True only when `signature` (64 raw bytes) signs exactly `data` under `publicKey` (32 raw
    // bytes). Anything malformed, an empty key included, is false.
    static bool verifyEd25519(const QByteArray &data, const QByteArray &signature, const QByteArray &publicKey);
    // A key given as 64 hexadecimal digits; empty when the text is anything else.
    static QByteArray keyFromHex(const QByteArray &hex);
};

} // namespace platform
