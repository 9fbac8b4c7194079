/*
 * Checks the confirmation boxes, the "not found" message and the key filters that data/Mensagem.h
 * declares as plain functions. The confirmation and filter tests are table-driven: rows carry a
 * function pointer with the expected outcome, and one body runs it. A local ScriptedDialogs stands
 * in for the user in each test body, so boxes and beeps are recorded and can be counted from zero.
 * One DataModuleFixture is built before the first test and released after the last.
 */
#include "DataModuleFixture.h"
#include "TestSupport.h"
#include "data/Mensagem.h"
#include "platform/ScriptedDialogs.h"

#include <QtTest>

using ConfirmFn = bool (*)();
// QTest keeps row values in QVariant, which needs the type registered. Without this, addColumn and
// QFETCH could not carry a function pointer.
Q_DECLARE_METATYPE(ConfirmFn)
using FilterFn = void (*)(QChar &);
Q_DECLARE_METATYPE(FilterFn)

class TestMensagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = std::make_unique<DataModuleFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // Qt Test pairs a slot with the one of the same name plus _data and runs the body once per
    // row, so the two names must change together.
    void confirmations_data();
    void confirmations();
    void naoEncontrouIsThePlainBox();
    void keyFilters_data();
    void keyFilters();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
};

void TestMensagem::confirmations_data()
{
    // clang-format off
    QTest::addColumn<ConfirmFn>("fn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("defaultButton"); // what Enter answers
    QTest::newRow("ConfirmaAlteracao") << ConfirmFn(&ConfirmaAlteracao) << "Confirma a alteração?" << "Sim";
    // Enter answers No here, so a key pressed by habit does not delete a record.
    QTest::newRow("ConfirmaExclusao") << ConfirmFn(&ConfirmaExclusao) << "Confirma a exclusão do registro?" << "Não";
    QTest::newRow("ConfirmaUsarQuorvaCash") << ConfirmFn(&ConfirmaUsarQuorvaCash) << "Confirma usar QuorvaCash?"
                                            << "Sim";
    QTest::newRow("ConfirmaVerIndicacoes") << ConfirmFn(&ConfirmaVerIndicacoes)
                                           << "Telefone já cadastrado, ver indicações?" << "Sim";
    QTest::newRow("ConfirmaAtualizarPrecos") << ConfirmFn(&ConfirmaAtualizarPrecos) << "Deseja Atualizar os Preços?"
                                             << "Sim";
    QTest::newRow("ConfirmaGerarDOC") << ConfirmFn(&ConfirmaGerarDOC) << "Gerar DOC(s)?" << "Sim";
    // clang-format on
}

// Yes gives true; No, and a box closed without an answer, give false. Each call asks once. Only
// the deletion question defaults to No.
void TestMensagem::confirmations()
{
    QFETCH(ConfirmFn, fn);
    QFETCH(QString, text);
    QFETCH(QString, defaultButton);
    platform::ScriptedDialogs dialogs;
    dialogs.answerYes();
    QVERIFY(fn());
    dialogs.answerNo();
    QVERIFY(!fn());
    // No new answer is scripted before this third call, so it covers the box that closes
    // unanswered.
    QVERIFY(!fn());
    QCOMPARE(dialogs.calls().size(), 3);
    for (const auto &call : dialogs.calls()) {
        QCOMPARE(call.kind, QStringLiteral("confirm"));
        QCOMPARE(call.title, QStringLiteral("Quorvanta"));
        QCOMPARE(call.text, text);
        QCOMPARE(call.extra, defaultButton);
    }
}

void TestMensagem::naoEncontrouIsThePlainBox()
{
    platform::ScriptedDialogs dialogs;
    NaoEncontrou();
    QCOMPARE(dialogs.calls().size(), 1);
    QCOMPARE(dialogs.calls().first().kind, QStringLiteral("message"));
    QCOMPARE(dialogs.calls().first().text, QStringLiteral("Não Encontrou!"));
}

void TestMensagem::keyFilters_data()
{
    // clang-format off
    QTest::addColumn<FilterFn>("filter");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QChar>("result"); // QChar() when refused
    // The typed locals give the stream operator a FilterFn; a bare function name would not match
    // the column type by itself.
    const FilterFn numeros = &SoNumeros;
    const FilterFn valores = &SoValores;
    for (char c : {'0', '5', '9'}) {
        QTest::addRow("SoNumeros %c", c) << numeros << QChar::fromLatin1(c) << QChar::fromLatin1(c);
        QTest::addRow("SoValores %c", c) << valores << QChar::fromLatin1(c) << QChar::fromLatin1(c);
    }
    // Enter, Backspace and Esc are control characters that arrive as keys, so a filter that let
    // only digits through would block them. Tab, also a control character, is refused below.
    QTest::newRow("SoNumeros Enter") << numeros << QChar(13) << QChar(13);
    QTest::newRow("SoNumeros Backspace") << numeros << QChar(8) << QChar(8);
    QTest::newRow("SoNumeros Esc") << numeros << QChar(27) << QChar(27);
    QTest::newRow("SoNumeros minus") << numeros << QChar(u'-') << QChar();
    QTest::newRow("SoNumeros comma") << numeros << QChar(u',') << QChar();
    QTest::newRow("SoNumeros point") << numeros << QChar(u'.') << QChar();
    QTest::newRow("SoNumeros letter") << numeros << QChar(u'a') << QChar();
    QTest::newRow("SoNumeros space") << numeros << QChar(u' ') << QChar();
    QTest::newRow("SoNumeros Tab") << numeros << QChar(9) << QChar();
    // QChar::isDigit() is true for this character and for the fullwidth one. The rows pin the
    // filter to ASCII 0 to 9.
    QTest::newRow("SoNumeros Arabic-Indic digit") << numeros << QChar(0x0661) << QChar();
    QTest::newRow("SoNumeros fullwidth digit") << numeros << QChar(0xFF11) << QChar();
    // The filter rewrites its argument: a point typed as decimal separator comes out as a comma,
    // without a beep.
    QTest::newRow("SoValores point becomes comma") << valores << QChar(u'.') << QChar(u',');
    QTest::newRow("SoValores comma") << valores << QChar(u',') << QChar(u',');
    QTest::newRow("SoValores Backspace") << valores << QChar(8) << QChar(8);
    QTest::newRow("SoValores Esc") << valores << QChar(27) << QChar(27);
    // SoNumeros lets Enter through but SoValores refuses it, so the two filters cannot share one
    // list of control keys.
    QTest::newRow("SoValores Enter refused") << valores << QChar(13) << QChar();
    QTest::newRow("SoValores minus") << valores << QChar(u'-') << QChar();
    QTest::newRow("SoValores letter") << valores << QChar(u'e') << QChar();
    QTest::newRow("SoValores money sign") << valores << QChar(u'$') << QChar();
    // clang-format on
}

void TestMensagem::keyFilters()
{
    QFETCH(FilterFn, filter);
    QFETCH(QChar, key);
    QFETCH(QChar, result);
    platform::ScriptedDialogs dialogs;
    QChar k = key;
    filter(k);
    QCOMPARE(k, result);
    // A refused key is set to the null QChar and beeps once. An accepted or rewritten key is
    // silent, and in neither case does a box open.
    QCOMPARE(dialogs.beeps(), result.isNull() ? 1 : 0);
    QVERIFY(dialogs.calls().isEmpty());
}

QTEST_MAIN(TestMensagem)
#include "tst_mensagem.moc"
