// The binding kinds of FieldBindings.h and the stored picture format: what a widget shows for a
// stored value, and what it gives back to be stored.

#include "platform/Currency.h"
#include "platform/FieldBindings.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

class TestFieldBindings : public QObject {
    Q_OBJECT
private slots:
    void dateShownAndStored_data();
    void dateShownAndStored();
    void dateTyped_data();
    void dateTyped();
    void realWithTwoDecimals_data();
    void realWithTwoDecimals();
    void roundedFieldsKeepTheStoredValue_data();
    void roundedFieldsKeepTheStoredValue();
    void lookupKeepsTheShownCode();
    void pictureFiles_data();
    void pictureFiles();
};

void TestFieldBindings::dateShownAndStored_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << QVariant(QStringLiteral("1990-03-05")) << "05/03/1990";
    QTest::newRow("date-time") << QVariant(QStringLiteral("2026-06-15 10:20:00")) << "15/06/2026";
    QTest::newRow("NULL") << QVariant() << "  /  /    ";
    QTest::newRow("garbage") << QVariant(QStringLiteral("ontem")) << "  /  /    ";
}

void TestFieldBindings::dateShownAndStored()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    DateMaskEdit edit;
    DateBinding b(QStringLiteral("aniver"), &edit);
    b.setValue(stored);
    QCOMPARE(edit.maskedText(), shown);
    const QVariant back = b.value();
    if (shown.trimmed() == QLatin1String("/  /"))
        QVERIFY(back.isNull() && b.isBlank());
    else
        QCOMPARE(back.toString(), stored.toString().left(10));
}

void TestFieldBindings::dateTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("valid") << "05031990" << true << QVariant(QStringLiteral("1990-03-05"));
    QTest::newRow("31 February") << "31021990" << false << QVariant();
    QTest::newRow("half typed") << "0503" << false << QVariant();
    QTest::newRow("blank") << "" << true << QVariant();
}

void TestFieldBindings::dateTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QVariant, stored);
    DateMaskEdit edit;
    DateBinding b(QStringLiteral("aniver"), &edit);
    edit.setFocus();
    edit.home(false);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(b.isValid(), valid);
    QCOMPARE(b.value().isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(b.value(), stored);
}

void TestFieldBindings::realWithTwoDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("comma") << "1,25" << true << QVariant(1.25) << "1,25";
    QTest::newRow("point") << "1.5" << true << QVariant(1.5) << "1,50";
    QTest::newRow("grouped") << "1.234,5" << true << QVariant(1234.5) << "1234,50";
    QTest::newRow("whole") << "2" << true << QVariant(2.0) << "2,00";
    QTest::newRow("letters") << "abc" << false << QVariant() << "";
    QTest::newRow("blank") << "" << true << QVariant() << "";
}

void TestFieldBindings::realWithTwoDecimals()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QVariant, stored);
    QFETCH(QString, shownAgain);
    QLineEdit edit;
    RealBinding b(QStringLiteral("Pontos"), &edit, 2);
    edit.setText(typed);
    QCOMPARE(b.isValid(), valid);
    QCOMPARE(b.value().isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(b.value().toDouble(), stored.toDouble());
    b.setValue(b.value());
    QCOMPARE(edit.text(), shownAgain);
}

// Money and reals are shown rounded; a row saved with such a field untouched must keep the
// stored value, not the rounded text.
void TestFieldBindings::roundedFieldsKeepTheStoredValue_data()
{
    QTest::addColumn<bool>("money");
    QTest::addColumn<QVariant>("loaded");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("action"); // "", "type:<text>" or "clear, type:<text>"
    QTest::addColumn<QVariant>("stored");
    const QVariant exact = Currency::fromRaw(123456).toVariant(); // 12,3456
    QTest::newRow("money untouched") << true << exact << "12,35" << "" << exact;
    QTest::newRow("money typed") << true << exact << "12,35" << "type:12,36" << Currency::fromRaw(123600).toVariant();
    QTest::newRow("money typed blank") << true << exact << "12,35" << "type:" << QVariant();
    QTest::newRow("money cleared, same text typed")
        << true << exact << "12,35" << "clear, type:12,35" << Currency::fromRaw(123500).toVariant();
    QTest::newRow("real untouched") << false << QVariant(1.126) << "1,13" << "" << QVariant(1.126);
    QTest::newRow("real typed") << false << QVariant(1.126) << "1,13" << "type:1,5" << QVariant(1.5);
    QTest::newRow("real cleared, same text typed") << false << QVariant(1.126) << "1,13" << "clear, type:1,13"
                                                   << QVariant(1.13);
}

void TestFieldBindings::roundedFieldsKeepTheStoredValue()
{
    QFETCH(bool, money);
    QFETCH(QVariant, loaded);
    QFETCH(QString, shown);
    QFETCH(QString, action);
    QFETCH(QVariant, stored);
    QLineEdit edit;
    std::unique_ptr<TextBinding> b;
    if (money)
        b = std::make_unique<CurrencyBinding>(QStringLiteral("Venda"), &edit, CurrencyBinding::Format::Plain, 2);
    else
        b = std::make_unique<RealBinding>(QStringLiteral("Pontos"), &edit, 2);
    b->setValue(loaded);
    QCOMPARE(edit.text(), shown);
    if (action.startsWith(QLatin1String("clear")))
        b->clear();
    if (const qsizetype at = action.indexOf(QLatin1String("type:")); at >= 0)
        edit.setText(action.mid(at + 5));
    QCOMPARE(b->value().isNull(), stored.isNull());
    if (money)
        QCOMPARE(b->value().toLongLong(), stored.toLongLong());
    else if (!stored.isNull())
        QCOMPARE(b->value().toDouble(), stored.toDouble());
}

void TestFieldBindings::lookupKeepsTheShownCode()
{
    QComboBox combo;
    ComboBinding b(QStringLiteral("cod_tpr"), &combo);
    setLookupItems(&combo, {{1, QStringLiteral("Nutrição Interna")}, {2, QStringLiteral("Nutrição Externa")}});
    b.setValue(2);
    QCOMPARE(combo.currentText(), QStringLiteral("Nutrição Externa"));
    // Refilled with a new type listed first, the same code stays shown.
    setLookupItems(&combo, {{3, QStringLiteral("Acessórios")}, {2, QStringLiteral("Nutrição Externa")},
                            {1, QStringLiteral("Nutrição Interna")}});
    QCOMPARE(b.value().toInt(), 2);
    // A code no longer listed shows nothing.
    setLookupItems(&combo, {{1, QStringLiteral("Nutrição Interna")}});
    QVERIFY(b.value().isNull());
}

void TestFieldBindings::pictureFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("small PNG with transparency") << "png" << true << QSize(300, 200);
    QTest::newRow("large JPEG is scaled down") << "bigjpeg" << true << QSize(1600, 1200);
    QTest::newRow("text named .jpg") << "text" << false << QSize();
    QTest::newRow("200 MB file") << "huge" << false << QSize();
    QTest::newRow("missing file") << "missing" << false << QSize();
}

void TestFieldBindings::pictureFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, ok);
    QFETCH(QSize, stored);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("figura.jpg"));
    if (kind == QLatin1String("png")) {
        QImage img(300, 200, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QVERIFY(img.save(path, "PNG"));
    } else if (kind == QLatin1String("bigjpeg")) {
        QImage img(4000, 3000, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(path, "JPEG"));
    } else if (kind != QLatin1String("missing")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nada de figura");
        if (kind == QLatin1String("huge"))
            QVERIFY(f.resize(200LL * 1024 * 1024));
    }
    const StoredPicture p = pictureFromFile(path);
    QCOMPARE(p.ok(), ok);
    if (!ok) {
        QVERIFY(p.data.isEmpty());
        QVERIFY(!p.error.isEmpty());
        return;
    }
    QVERIFY(p.data.startsWith("\xFF\xD8"));
    const QImage back = pictureFromValue(p.data);
    QCOMPARE(back.size(), stored);
    if (kind == QLatin1String("png"))
        QCOMPARE(QColor(back.pixel(10, 10)), QColor(Qt::white)); // transparency laid on white
}

QTEST_MAIN(TestFieldBindings)
#include "tst_fieldbindings.moc"
