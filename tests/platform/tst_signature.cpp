/*
 * Tests the check of Ed25519 signatures and the reading of a public key from hex text. One
 * TestSigningKey signs 5011 bytes; they pass as they are and must fail after each change made to
 * the file, the signature or the key. The key reader has two outcomes here, 32 bytes or an empty
 * array.
 */
#include "TestSupport.h"
#include "platform/Signature.h"

#include <QtTest>

using platform::Signature;

class TestSignature : public QObject {
    Q_OBJECT
private slots:
    void onlyTheSignedBytesUnderTheRightKeyPass();
    void keyFromHex_data();
    void keyFromHex();
};

void TestSignature::onlyTheSignedBytesUnderTheRightKeyPass()
{
    TestSigningKey maker, other;
    const QByteArray file = QByteArray("MZ updater ") + QByteArray(5000, 'x');
    const QByteArray sig = maker.sign(file);
    QCOMPARE(sig.size(), 64);
    QVERIFY(Signature::verifyEd25519(file, sig, maker.publicKey()));

    QByteArray flippedFile = file;
    flippedFile[100] = char(flippedFile[100] ^ 1);
    QVERIFY(!Signature::verifyEd25519(flippedFile, sig, maker.publicKey()));
    QByteArray flippedSig = sig;
    flippedSig[10] = char(flippedSig[10] ^ 0x80);
    QVERIFY(!Signature::verifyEd25519(file, flippedSig, maker.publicKey()));
    QVERIFY(!Signature::verifyEd25519(file, sig.left(63), maker.publicKey()));
    // Adds one zero byte, which makes 65: bytes past the 64th must not be ignored.
    QVERIFY(!Signature::verifyEd25519(file, sig + '\0', maker.publicKey()));
    QVERIFY(!Signature::verifyEd25519(file, sig, other.publicKey()));
    QVERIFY(!Signature::verifyEd25519(file, sig, QByteArray()));
    QVERIFY(!Signature::verifyEd25519(file.left(file.size() - 1), sig, maker.publicKey()));
}

void TestSignature::keyFromHex_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("size");
    QTest::newRow("64 digits") << QByteArray(64, 'a') << 32;
    QTest::newRow("upper case") << QByteArray(64, 'F') << 32;
    QTest::newRow("empty") << QByteArray() << 0;
    // QByteArray::fromHex() skips characters that are not hex and accepts an odd count, so on its
    // own it would return 32 bytes for this row and the two below.
    QTest::newRow("63 digits") << QByteArray(63, 'a') << 0;
    QTest::newRow("not hex") << (QByteArray(63, 'a') + 'g') << 0;
    QTest::newRow("blank inside") << (QByteArray(63, 'a') + ' ') << 0;
}

void TestSignature::keyFromHex()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, size);
    QCOMPARE(Signature::keyFromHex(hex).size(), size);
}

QTEST_GUILESS_MAIN(TestSignature)
#include "tst_signature.moc"
