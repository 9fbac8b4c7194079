// The binding kinds of FieldBindings.h and the stored picture format: what a widget shows for a
// stored value, and what it gives back to be stored.

#include "platform/Currency.h"
#include "platform/FieldBindings.h"
#include "platform/MaskedEdit.h"
#include "platform/Picture.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// The lengths the data layer would hand the binder, for the two tables these tests bind.
int lengths(const QString &table, const QString &column)
{
    // Case is ignored because the tests write the same names as "TIPOPRODUTO", "TipoProduto",
    // "DESC_TPR" and "desc_tpr".
    const auto is = [](const QString &a, const char *b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is(table, "TipoProduto") && is(column, "desc_tpr"))
        return 50;
    if (is(table, "DiaLigacao") && is(column, "desc_dia"))
        return 100;
    // Zero means that the column has no length of its own; the binder then leaves the widget's
    // limit as the form set it.
    return 0;
}

} // namespace

// Each test builds a widget, puts a binding on it and goes through the cycle a form would:
// setValue() to show a stored value, a change made in the widget, then value() for what would be
// saved. The tests from the picture files on cover the import of pictures and the length limits
// set by FieldBinder.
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
    void untouchedFieldGivesTheStoredValue_data();
    void untouchedFieldGivesTheStoredValue();
    void lookupKeepsTheShownCode();
    void pictureFiles_data();
    void pictureFiles();
    void textNoLongerThanItsColumn_data();
    void textNoLongerThanItsColumn();
    void lengthFollowsTheTable();
};

void TestFieldBindings::dateShownAndStored_data()
{
    // clang-format off
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("date") << QVariant(QStringLiteral("1990-03-05")) << "05/03/1990";
    QTest::newRow("date-time") << QVariant(QStringLiteral("2026-06-15 10:20:00")) << "15/06/2026";
    QTest::newRow("NULL") << QVariant() << "  /  /    ";
    // Text that is no date shows the blank mask, just like NULL, and value() gives NULL for it as
    // well.
    QTest::newRow("garbage") << QVariant(QStringLiteral("ontem")) << "  /  /    ";
    // clang-format on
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
    // Trimming the blank mask "  /  /    " leaves the two slashes with the gap between them, which
    // is how the rows without a date are told apart.
    if (shown.trimmed() == QLatin1String("/  /"))
        QVERIFY(back.isNull() && b.isBlank());
    else
        QCOMPARE(back.toString(), stored.toString().left(10));
}

void TestFieldBindings::dateTyped_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("valid") << "05031990" << true << QVariant(QStringLiteral("1990-03-05"));
    // A date that does not exist and a half-typed one both give NULL, the same value as a blank
    // field. Only isValid() tells them apart, so it has to be asked before the value is stored.
    QTest::newRow("31 February") << "31021990" << false << QVariant();
    QTest::newRow("half typed") << "0503" << false << QVariant();
    QTest::newRow("blank") << "" << true << QVariant();
    // clang-format on
}

void TestFieldBindings::dateTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QVariant, stored);
    DateMaskEdit edit;
    DateBinding b(QStringLiteral("aniver"), &edit);
    edit.setFocus();
    // Puts the cursor on the first place of the mask, so that the digits fill day, month and year
    // in order; the mask steps over the slashes by itself.
    edit.home(false);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(b.isValid(), valid);
    QCOMPARE(b.value().isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(b.value(), stored);
}

void TestFieldBindings::realWithTwoDecimals_data()
{
    // clang-format off
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shownAgain");
    QTest::newRow("comma") << "1,25" << true << QVariant(1.25) << "1,25";
    QTest::newRow("point") << "1.5" << true << QVariant(1.5) << "1,50";
    // With a comma present the point is a thousands separator, while in "1.5" above it is the
    // decimal sign. The value is shown again without grouping, as 1234,50.
    QTest::newRow("grouped") << "1.234,5" << true << QVariant(1234.5) << "1234,50";
    QTest::newRow("whole") << "2" << true << QVariant(2.0) << "2,00";
    // Invalid text gives NULL and not zero, so feeding the value back below empties the field.
    QTest::newRow("letters") << "abc" << false << QVariant() << "";
    QTest::newRow("blank") << "" << true << QVariant() << "";
    // clang-format on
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
    // Feeds the parsed value back in, to check that what was typed returns in the normal form with
    // two decimals.
    b.setValue(b.value());
    QCOMPARE(edit.text(), shownAgain);
}

// Money and reals are shown rounded; a row saved with such a field untouched must keep the
// stored value, not the rounded text.
void TestFieldBindings::roundedFieldsKeepTheStoredValue_data()
{
    // clang-format off
    QTest::addColumn<bool>("money");
    QTest::addColumn<QVariant>("loaded");
    QTest::addColumn<QString>("shown");
    // The action is a small script for the test body: "clear" calls clear() on the binding, and
    // "type:" replaces the whole text with what follows it, which may be nothing.
    QTest::addColumn<QString>("action"); // "", "type:<text>" or "clear, type:<text>"
    QTest::addColumn<QVariant>("stored");
    const QVariant exact = Currency::fromRaw(123456).toVariant(); // 12,3456
    QTest::newRow("money untouched") << true << exact << "12,35" << "" << exact;
    // Once the text differs from what was shown, the stored value is taken from the text alone:
    // 12,36 becomes 123600 and the old digits 56 are gone.
    QTest::newRow("money typed") << true << exact << "12,35" << "type:12,36" << Currency::fromRaw(123600).toVariant();
    QTest::newRow("money typed blank") << true << exact << "12,35" << "type:" << QVariant();
    // The text is the same as the one shown after loading, but clear() has dropped the loaded
    // value. The result is 12,35 exactly, raw 123500, and not the earlier 123456.
    QTest::newRow("money cleared, same text typed")
        << true << exact << "12,35" << "clear, type:12,35" << Currency::fromRaw(123500).toVariant();
    QTest::newRow("real untouched") << false << QVariant(1.126) << "1,13" << "" << QVariant(1.126);
    QTest::newRow("real typed") << false << QVariant(1.126) << "1,13" << "type:1,5" << QVariant(1.5);
    QTest::newRow("real cleared, same text typed") << false << QVariant(1.126) << "1,13" << "clear, type:1,13"
                                                   << QVariant(1.13);
    // clang-format on
}

void TestFieldBindings::roundedFieldsKeepTheStoredValue()
{
    QFETCH(bool, money);
    QFETCH(QVariant, loaded);
    QFETCH(QString, shown);
    QFETCH(QString, action);
    QFETCH(QVariant, stored);
    QLineEdit edit;
    // Both bindings are handled through their common base, so the steps below are the same for
    // money and reals.
    std::unique_ptr<TextBinding> b;
    if (money)
        b = std::make_unique<CurrencyBinding>(QStringLiteral("Venda"), &edit, CurrencyBinding::Format::Plain, 2);
    else
        b = std::make_unique<RealBinding>(QStringLiteral("Pontos"), &edit, 2);
    b->setValue(loaded);
    QCOMPARE(edit.text(), shown);
    // Clearing must come before typing, since it empties the edit as well.
    if (action.startsWith(QLatin1String("clear")))
        b->clear();
    // The 5 is the length of "type:". In "clear, type:12,35" it is found at 7, so the text starts
    // at 12. Without "type:" the edit is left alone.
    if (const qsizetype at = action.indexOf(QLatin1String("type:")); at >= 0)
        edit.setText(action.mid(at + 5));
    QCOMPARE(b->value().isNull(), stored.isNull());
    // Money is compared as the raw integer in ten-thousandths, so a difference in the last stored
    // digit is noticed.
    if (money)
        QCOMPARE(b->value().toLongLong(), stored.toLongLong());
    else if (!stored.isNull())
        QCOMPARE(b->value().toDouble(), stored.toDouble());
}

// Every kind that shows its value through a display (dates show the day only, see above): while
// the widget shows what the load put there, the value is the one loaded, byte
// for byte, whatever the widget could show of it; once changed, what the widget holds.
void TestFieldBindings::untouchedFieldGivesTheStoredValue_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("loaded");
    QTest::addColumn<QString>("typed"); // empty: untouched
    QTest::addColumn<QVariant>("stored");
    const QVariant nulo;
    // The mask takes only digits and cannot show the name, yet the name must survive a save of the
    // row.
    QTest::newRow("id mask, a name") << "id" << QVariant(QStringLiteral("Maria")) << "" << QVariant(QStringLiteral("Maria"));
    // The mask has room for nine digits, so the tenth cannot be shown but must not be lost.
    QTest::newRow("id mask, ten digits") << "id" << QVariant(QStringLiteral("1234567890")) << ""
                                         << QVariant(QStringLiteral("1234567890"));
    // Typing gives nine digits, and the value includes the mask's dash: 12-7654321.
    QTest::newRow("id mask, retyped") << "id" << QVariant(QStringLiteral("Maria")) << "127654321"
                                      << QVariant(QStringLiteral("12-7654321"));
    QTest::newRow("cep, five digits") << "cep" << QVariant(QStringLiteral("01310")) << "" << QVariant(QStringLiteral("01310"));
    QTest::newRow("cep, blank stays NULL") << "cep" << nulo << "" << nulo;
    QTest::newRow("text, empty stays empty") << "text" << QVariant(QString::fromLatin1("")) << "" << QVariant(QString::fromLatin1(""));
    QTest::newRow("text, typed") << "text" << QVariant(QStringLiteral("Ana")) << "Bia" << QVariant(QStringLiteral("Bia"));
    // The exception to the rule above: with trimming on, even an untouched field gives the trimmed
    // text and not the bytes loaded.
    QTest::newRow("text trimmed on load stores trimmed") << "trimmed" << QVariant(QStringLiteral("  Ana ")) << ""
                                                         << QVariant(QStringLiteral("Ana"));
    QTest::newRow("integer") << "integer" << QVariant(qlonglong(7)) << "" << QVariant(qlonglong(7));
    // No item has the code 9, so the combo cannot show it, but the code is still given back.
    QTest::newRow("code with no item") << "combo" << QVariant(qlonglong(9)) << "" << QVariant(qlonglong(9));
    QTest::newRow("code chosen") << "combo" << QVariant(qlonglong(9)) << "Nutrição Interna" << QVariant(1);
    QTest::newRow("memo, empty stays empty") << "memo" << QVariant(QString::fromLatin1("")) << "" << QVariant(QString::fromLatin1(""));
    // clang-format on
}

void TestFieldBindings::untouchedFieldGivesTheStoredValue()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, loaded);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QLineEdit edit;
    QComboBox combo;
    QPlainTextEdit memo;
    std::unique_ptr<FieldBinding> b;
    // The default way to change the widget. The combo and the memo replace it below with their
    // own, as setting the text of the line edit would not reach them.
    std::function<void()> type = [&] { edit.setText(typed); };
    if (kind == QLatin1String("id"))
        b = std::make_unique<MaskedBinding>(QStringLiteral("supervisorID"), &edit,
                                            inputMaskFromEditMask(QStringLiteral("00\\-0000000;1;_")), true);
    else if (kind == QLatin1String("cep"))
        b = std::make_unique<MaskedBinding>(QStringLiteral("CEP"), &edit,
                                            inputMaskFromEditMask(QStringLiteral("00000\\-999;1;_")), true);
    else if (kind == QLatin1String("text") || kind == QLatin1String("trimmed"))
        b = std::make_unique<TextBinding>(QStringLiteral("nome"), &edit, kind == QLatin1String("trimmed"));
    else if (kind == QLatin1String("integer"))
        b = std::make_unique<IntegerBinding>(QStringLiteral("dia"), &edit);
    else if (kind == QLatin1String("combo")) {
        // The list is filled before a value is loaded, so an item can be found for a code that is
        // listed.
        setLookupItems(&combo, {{1, QStringLiteral("Nutrição Interna")}, {2, QStringLiteral("Nutrição Externa")}});
        b = std::make_unique<ComboBinding>(QStringLiteral("cod_tpr"), &combo);
        type = [&] { combo.setCurrentIndex(combo.findText(typed)); };
    } else {
        b = std::make_unique<MemoBinding>(QStringLiteral("obs"), &memo);
        type = [&] { memo.setPlainText(typed); };
    }
    b->setValue(loaded);
    // Showing a value must not count as a change, even where the widget cannot display it in full.
    QVERIFY(!b->changed());
    if (!typed.isEmpty()) {
        type();
        // The change is made in the widget and not through the binding, as a user would make it,
        // and the binding has to notice it.
        QVERIFY(b->changed());
    }
    const QVariant v = b->value();
    // Compared apart from the text, because NULL and an empty text both turn into an empty string
    // in the next line.
    QCOMPARE(v.isNull(), stored.isNull());
    QCOMPARE(v.toString(), stored.toString());
    // This holds for the untouched rows too: a loaded value that does not fit the mask must not
    // stop the user from saving the row.
    QVERIFY(b->isValid());
    // Cleared, nothing is stored any more: the blank widget gives NULL.
    b->clear();
    // If clear() left the loaded value in place, an unlisted code or an unshowable name would come
    // back here.
    QVERIFY(b->value().isNull());
}

void TestFieldBindings::lookupKeepsTheShownCode()
{
    QComboBox combo;
    ComboBinding b(QStringLiteral("cod_tpr"), &combo);
    setLookupItems(&combo, {{1, QStringLiteral("Nutrição Interna")}, {2, QStringLiteral("Nutrição Externa")}});
    b.setValue(2);
    QCOMPARE(combo.currentText(), QStringLiteral("Nutrição Externa"));
    // Refilled with a new type listed first, the same code stays shown.
    setLookupItems(&combo, {{3, QStringLiteral("Acessórios")},
                            {2, QStringLiteral("Nutrição Externa")},
                            {1, QStringLiteral("Nutrição Interna")}});
    // The shown item is found again by its code after the refill, so a form can reload its lists
    // without losing the choice.
    QCOMPARE(b.value().toInt(), 2);
    // A code no longer listed shows nothing.
    setLookupItems(&combo, {{1, QStringLiteral("Nutrição Interna")}});
    // Unlike a code that had no item when it was loaded, which is kept, a code whose item
    // disappears in a refill gives NULL.
    QVERIFY(b.value().isNull());
}

void TestFieldBindings::pictureFiles_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("small PNG with transparency") << "png" << true << QSize(300, 200);
    // Both sides are divided by 2.5, so the 4:3 shape is kept. The PNG above is small enough to
    // keep its size.
    QTest::newRow("large JPEG is scaled down") << "bigjpeg" << true << QSize(1600, 1200);
    QTest::newRow("text named .jpg") << "text" << false << QSize();
    QTest::newRow("200 MB file") << "huge" << false << QSize();
    QTest::newRow("missing file") << "missing" << false << QSize();
    // clang-format on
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
        // PNG data goes into a file named .jpg, so the picture has to be recognised by its content
        // and not by its ending.
        QVERIFY(img.save(path, "PNG"));
    } else if (kind == QLatin1String("bigjpeg")) {
        QImage img(4000, 3000, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(path, "JPEG"));
    } else if (kind != QLatin1String("missing")) {
        // The file is closed at the end of this block, so its bytes are on disk before the picture
        // is read below.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("nada de figura");
        // Enlarging the file gives it its full size without building 200 MB in memory.
        if (kind == QLatin1String("huge"))
            QVERIFY(f.resize(200LL * 1024 * 1024));
    }
    const StoredPicture p = pictureFromFile(path);
    QCOMPARE(p.ok(), ok);
    if (!ok) {
        // A failure gives no data together with a message for the user, so a caller cannot store
        // half a picture.
        QVERIFY(p.data.isEmpty());
        QVERIFY(!p.error.isEmpty());
        return;
    }
    // FF D8 is how a JPEG begins: whatever format the file had, the stored picture is a JPEG.
    QVERIFY(p.data.startsWith("\xFF\xD8"));
    const QImage back = pictureFromValue(p.data);
    QCOMPARE(back.size(), stored);
    // JPEG has no transparency. Had the picture not been laid on white first, the clear pixels,
    // which hold zeros for colour, would come out black.
    if (kind == QLatin1String("png"))
        QCOMPARE(QColor(back.pixel(10, 10)), QColor(Qt::white)); // transparency laid on white
}

// Typed or pasted, a bound text takes no more characters than its column holds: line edits,
// memos and editable combos that store their text alike; the binder takes the length from the
// lookup handed with the table, whenever the table is set.
void TestFieldBindings::textNoLongerThanItsColumn_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("tableFirst");
    QTest::addColumn<int>("length");
    // Three widgets, two ways of entering text and two orders of binding and setting the table
    // make twelve rows, all with the limit of 50 that lengths() gives for desc_tpr.
    for (const char *kind : {"line", "memo", "combo"}) {
        for (const char *how : {"typed", "pasted"}) {
            QTest::addRow("%s %s, table set before", kind, how) << kind << how << true << 50;
            QTest::addRow("%s %s, table set after", kind, how) << kind << how << false << 50;
        }
    }
    // clang-format on
}

void TestFieldBindings::textNoLongerThanItsColumn()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(bool, tableFirst);
    QFETCH(int, length);
    // Created before any key is sent, so that it counts the beeps checked at the end.
    ScriptedDialogs dialogs;
    QWidget form;
    QLineEdit line(&form);
    QPlainTextEdit memo(&form);
    QComboBox combo(&form);
    // Needed before lineEdit() is used below, as a combo that is not editable has none.
    combo.setEditable(true);
    // The keys must go to the widget that takes the text, which for the combo is its inner line
    // edit.
    QWidget *w = kind == QLatin1String("line")   ? static_cast<QWidget *>(&line)
                 : kind == QLatin1String("memo") ? static_cast<QWidget *>(&memo)
                                                 : static_cast<QWidget *>(combo.lineEdit());
    FieldBinder binder;
    // With the table set first, the length is known when the widget is bound; otherwise setTable()
    // has to reach back to the widgets already bound.
    if (tableFirst)
        binder.setTable(QStringLiteral("TIPOPRODUTO"), &lengths);
    if (kind == QLatin1String("line"))
        binder.bindText(QStringLiteral("DESC_TPR"), &line);
    else if (kind == QLatin1String("memo"))
        binder.bind<MemoBinding>(QStringLiteral("desc_tpr"), &memo);
    else
        binder.bindCombo(QStringLiteral("desc_tpr"), &combo, ComboBinding::Mode::StoresText);
    if (!tableFirst)
        binder.setTable(QStringLiteral("TipoProduto"), &lengths);

    form.show();
    // Focus and the paste shortcut need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    w->setFocus();
    // Fills 48 of the 50 places, so exactly two more characters fit.
    const QString head = QString(length - 2, QLatin1Char('a'));
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(w, head + QStringLiteral("bcdef"));
    } else {
        QTest::keyClicks(w, head);
        // Far more than fits. The paste must be cut to the two free places, not refused as a
        // whole.
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    const QString expected = head + (how == QLatin1String("typed") ? QStringLiteral("bc") : QStringLiteral("xx"));
    QCOMPARE(binder.values().first().toString(), expected);
    // QPlainTextEdit has no maximum length of its own, so the limit is kept by the binding, which
    // beeps when text is turned away.
    if (kind == QLatin1String("memo"))
        QVERIFY(dialogs.beeps() > 0);
}

// The generic register binds one edit to a different table at each opening: the edit takes the
// new column's length, and gives it back to the form's own where a column has none.
void TestFieldBindings::lengthFollowsTheTable()
{
    QLineEdit edit;
    // Stands for a limit set in the form's design, which must come back unchanged at the end.
    edit.setMaxLength(7);
    FieldBinder binder;
    binder.bindText(QStringLiteral("DESC_TPR"), &edit);
    QCOMPARE(edit.maxLength(), 7); // no table yet
    binder.setTable(QStringLiteral("TipoProduto"), &lengths);
    QCOMPARE(edit.maxLength(), 50);
    // The bindings are removed before the next table is set, as the same edit is about to be bound
    // to another column.
    binder.removeAll();
    binder.setTable(QStringLiteral("DiaLigacao"), &lengths);
    binder.bindText(QStringLiteral("desc_dia"), &edit);
    QCOMPARE(edit.maxLength(), 100);
    binder.removeAll();
    binder.setTable(QStringLiteral("Cliente"), &lengths);
    binder.bindText(QStringLiteral("dataini"), &edit); // a date: no length
    // The limit went from 7 to 50 to 100 and is now 7 again. The binder must therefore remember
    // the form's limit and not the one left by the previous table, or the edit would stay at 100.
    QCOMPARE(edit.maxLength(), 7);
}

QTEST_MAIN(TestFieldBindings)
#include "tst_fieldbindings.moc"
