// The team register and the organisation tree: the tree's data on a small team, the tree window,
// and the register driven through its widgets.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/EquipeDados.h"
#include "customers/UnEquipe.h"
#include "customers/UnTreeOrganizacao.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using platform::exec;
using platform::scalar;

namespace {

// Both the clock and the expected registration date come from this constant, so they cannot drift
// apart.
const QDate Hoje(2026, 3, 21);

void membro(const QString &id, const QString &nome, const QString &patrocinador)
{
    // An empty sponsor is stored as NULL, not as an empty text. The column name starts with a
    // digit and is only valid SQL inside double quotes.
    exec(QStringLiteral("INSERT INTO Equipe (id, nome, \"1PatrocinadorID\") VALUES (?, ?, ?)"),
         {id, nome, patrocinador.isEmpty() ? QVariant() : QVariant(patrocinador)});
}

void distribuidor(const QString &id)
{
    // The configuration is opened again after the change so that QrConfig.id() returns the new ID.
    exec(QStringLiteral("UPDATE CONFIG SET id = ?, NOME = 'Distribuidor Teste'"), {id});
    DMQ->QrConfig.open();
}

// The distributor 123456789 (stored without its dash) and a team with each case of the tree.
void equipePequena()
{
    distribuidor(QStringLiteral("123456789"));
    // The sponsor is written with the dash while the configuration has none, so the tree must
    // match the two by their digits. Bruna goes in before Ana, which makes insertion order differ
    // from name order.
    membro(QStringLiteral("12-3456701"), QStringLiteral("Bruna"), QStringLiteral("12-3456789"));
    membro(QStringLiteral("12-3456702"), QStringLiteral("Ana"), QStringLiteral("12-3456789"));
    membro(QStringLiteral("12-345678"), QStringLiteral("Carlos"), QStringLiteral("12-3456702")); // six digits
    membro(QStringLiteral("12-3456704"), QStringLiteral("Débora"), QStringLiteral("12-345678")); // six-digit sponsor
    membro(QStringLiteral("12-3456705"), QStringLiteral("Álvaro"), QStringLiteral("12-3456702"));
    membro(QStringLiteral("98-7654321"), QStringLiteral("Zeca"), QStringLiteral("11-1111111")); // orphan
    membro(QStringLiteral("55-5555555"), QStringLiteral("Eva"), QStringLiteral("66-6666666"));  // a cycle apart
    // Eva and Fábio sponsor each other. No path from the distributor reaches them, so they must
    // neither appear nor keep the reading from ending.
    membro(QStringLiteral("66-6666666"), QStringLiteral("Fábio"), QStringLiteral("55-5555555"));
    // The distributor registered as a member under one of the team: the cycle ends at it.
    membro(QStringLiteral("12-3456789"), QStringLiteral("Gil"), QStringLiteral("12-3456701"));
}

// Turns each node into its "level - ID - name" text, so that one comparison covers order, depth,
// ID and name together.
QStringList textos(const QList<NoOrganizacao> &nos)
{
    QStringList out;
    for (const NoOrganizacao &n : nos)
        out << TextoNoOrganizacao(n);
    return out;
}

} // namespace

// init stops the clock and opens the data; cleanup removes the windows before closing it. The
// first slots call the ID helpers and LerOrganizacao without a window, the next ones drive the
// tree window, and the last ones drive the register by typing, leaving fields and clicking.
// Messages are answered and read back through m_dialogs, and a window that opens during a click is
// handled by a callback given to whenOpen beforehand.
class TestEquipe : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void ids_data();
    void ids();
    void organizacao();
    void organizacaoVazia_data();
    void organizacaoVazia();
    void cadeiaLongaSemLimite();

    void arvoreNaJanela();
    void detalhesAbreOMembro();
    void arvoreSoComARaiz();

    void novoIdGravaCadastroDeHoje();
    void idIncompleto();
    void mascarasDosCampos();
    void mascarasIntocadasComoGravadas();
    void exclusaoMantemOsPatrocinios();
    void buscaCancelada();

private:
    TFrEquipe *abrir();
};

void TestEquipe::init()
{
    // The clock is fixed before the data is opened, so whatever reads the day from then on sees
    // Hoje.
    platform::Clock::setFixed(QDateTime(Hoje, QTime(10, 0)));
    openData();
}

void TestEquipe::cleanup()
{
    // Deleting a null pointer does nothing, so tests that opened no window need no special case.
    // The windows go before closeData so that none outlives the data it shows.
    delete FrListaTreeEquipe;
    delete FrEquipe;
    closeData();
    platform::Clock::reset();
}

void TestEquipe::ids_data()
{
    // clang-format off
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("comTraco");
    QTest::addColumn<bool>("completo");
    // The configuration's form: the dash is put in after the second digit, but the ID as given is
    // not complete because it lacks that dash.
    QTest::newRow("configuration") << "123456789" << "123456789" << "12-3456789" << false;
    QTest::newRow("seven digits") << "12-3456789" << "123456789" << "12-3456789" << true;
    // Two digits, the dash and six digits are as complete as with seven; five or fewer after the
    // dash are not.
    QTest::newRow("six digits") << "12-345678" << "12345678" << "12-345678" << true;
    QTest::newRow("partly typed") << "12-345" << "12345" << "12-345" << false;
    // A sign in the last place is dropped from the digits, leaving 12345678, yet it makes the ID
    // incomplete even though eight good digits remain.
    QTest::newRow("sign in the last place") << "12-345678+" << "12345678" << "12-345678+" << false;
    // A text that already has its dash is returned unchanged, blanks included; only the digits are
    // cleaned.
    QTest::newRow("blanks") << " 12 - 3456789 " << "123456789" << " 12 - 3456789 " << false;
    QTest::newRow("empty") << "" << "" << "" << false;
    // clang-format on
}

void TestEquipe::ids()
{
    QFETCH(QString, id);
    QFETCH(QString, digitos);
    QFETCH(QString, comTraco);
    QFETCH(bool, completo);
    QCOMPARE(DigitosId(id), digitos);
    QCOMPARE(IdComTraco(id), comTraco);
    QCOMPARE(IdEquipeCompleto(id), completo);
}

void TestEquipe::organizacao()
{
    equipePequena();
    // The ID goes in as configured, without its dash. Álvaro must come before Carlos under Ana: a
    // plain comparison of character codes would put Á after C.
    const QList<NoOrganizacao> nos = LerOrganizacao(DMQ->QrConfig.id());
    // Depth first, each member's recruits in the pt_BR name order; the orphan, the cycle apart
    // and the member holding the distributor's own ID are missing.
    QCOMPARE(textos(nos),
             (QStringList{QStringLiteral("1 - 12-3456702 - Ana"), QStringLiteral("2 - 12-3456705 - Álvaro"),
                          QStringLiteral("2 - 12-345678 - Carlos"), QStringLiteral("3 - 12-3456704 - Débora"),
                          QStringLiteral("1 - 12-3456701 - Bruna")}));
    // pai is the index of the parent in this same list: Álvaro, at 1, points to Ana at 0, and
    // Débora, at 3, points to Carlos at 2.
    QCOMPARE(nos.at(1).pai, 0);
    QCOMPARE(nos.at(3).pai, 2);
    // -1 marks a direct recruit of the distributor, who has no node in the list.
    QCOMPARE(nos.at(4).pai, -1);
}

void TestEquipe::organizacaoVazia_data()
{
    // clang-format off
    QTest::addColumn<QString>("config");
    // With no distributor ID there is nothing to match, and members without a sponsor must not be
    // taken for recruits of that empty ID.
    QTest::newRow("no distributor ID") << "";
    QTest::newRow("an ID nobody names") << "999999999";
    // clang-format on
}

void TestEquipe::organizacaoVazia()
{
    QFETCH(QString, config);
    membro(QStringLiteral("12-3456701"), QStringLiteral("Bruna"), QString());
    // A blank mask as sponsor has no digits, just like the empty configuration. Comparing digits
    // alone would make Ana a recruit of nobody; Bruna covers the NULL case.
    membro(QStringLiteral("12-3456702"), QStringLiteral("Ana"), QStringLiteral("  -       "));
    QVERIFY(LerOrganizacao(config).isEmpty());
}

// A chain of 3,000 members, each the recruit of the previous, and 600 recruits of one member:
// no limit, no exhausted stack.
void TestEquipe::cadeiaLongaSemLimite()
{
    // A single transaction for all 3,600 inserts; committing each one separately would make the
    // test far slower.
    platform::Transaction t;
    QString patrocinador = QStringLiteral("12-3456789");
    for (int i = 0; i < 3000; ++i) {
        // The number is padded with zeros to seven digits, so 42 becomes 20-0000042 and every ID
        // is complete.
        const QString id = QStringLiteral("20-%1").arg(i, 7, 10, QLatin1Char('0'));
        membro(id, QStringLiteral("Cadeia %1").arg(i), patrocinador);
        // Each member sponsors the next one: the first is at level 1 and the last at level 3000.
        patrocinador = id;
    }
    // These 600 all hang on the first member of the chain, at level 2. They widen the tree without
    // making it deeper: 3000 + 600 = 3600 nodes, and the greatest level stays 3000.
    for (int i = 0; i < 600; ++i)
        membro(QStringLiteral("30-%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("Leque %1").arg(i),
               QStringLiteral("20-0000000"));
    t.commit();
    const QList<NoOrganizacao> nos = LerOrganizacao(QStringLiteral("123456789"));
    QCOMPARE(nos.size(), 3600);
    int maior = 0;
    for (const NoOrganizacao &n : nos)
        maior = std::max(maior, n.nivel);
    QCOMPARE(maior, 3000);
}

void TestEquipe::arvoreNaJanela()
{
    equipePequena();
    // Created after the team is in the table, and stored in the global so that cleanup deletes it
    // even when a check fails halfway.
    auto *f = new TFrListaTreeEquipe;
    FrListaTreeEquipe = f;
    f->show();
    // The clicks below need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->tv->topLevelItemCount(), 1);
    QTreeWidgetItem *raiz = f->tv->topLevelItem(0);
    // The root shows the configured ID as stored, without the dash, while the members below carry
    // theirs.
    QCOMPARE(raiz->text(0), QStringLiteral("123456789 - Distribuidor Teste"));
    QCOMPARE(raiz->childCount(), 2);
    QCOMPARE(raiz->child(0)->text(0), QStringLiteral("1 - 12-3456702 - Ana"));
    // The path is Ana, then Carlos as her second recruit after Álvaro, then Débora.
    QCOMPARE(raiz->child(0)->child(1)->child(0)->text(0), QStringLiteral("3 - 12-3456704 - Débora"));
    QVERIFY(raiz->child(0)->child(1)->isExpanded());
    // The total counts the members listed under the root: not the root itself, nor Zeca, Eva,
    // Fábio and Gil, who are not in the tree.
    QCOMPARE(f->LbTotal->text(), QStringLiteral("Total de distribuidores: 5"));
    QTest::mouseClick(f->BuFecharTodos, Qt::LeftButton);
    QVERIFY(!raiz->isExpanded());
    QTest::mouseClick(f->BuAbrir, Qt::LeftButton);
    // Opening must reach the deeper levels again, not just the root.
    QVERIFY(raiz->child(0)->child(1)->isExpanded());
}

void TestEquipe::detalhesAbreOMembro()
{
    equipePequena();
    auto *f = new TFrListaTreeEquipe;
    FrListaTreeEquipe = f;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));

    // No selection: nothing opens.
    f->tv->setCurrentItem(nullptr);
    // The current item and the selection are separate in Qt, so both are cleared; either could
    // still point at a member.
    f->tv->clearSelection();
    QTest::mouseClick(f->BuDetalher, Qt::LeftButton);
    // Covers both outcomes: the register was never created, or it exists but is hidden.
    QVERIFY(!FrEquipe || !FrEquipe->isVisible());

    // A seven-digit member three levels down, and the root with the distributor's dashed ID.
    const QList<QPair<QTreeWidgetItem *, QString>> casos{{f->tv->topLevelItem(0)->child(0)->child(1)->child(0),
                                                          QStringLiteral("12-3456704")},
                                                         {f->tv->topLevelItem(0)->child(0)->child(1),
                                                          QStringLiteral("12-345678")},
                                                         {f->tv->topLevelItem(0), QStringLiteral("12-3456789")}};
    // Each text begins empty, so if the register does not open, the comparison fails instead of
    // passing on the value of the pass before.
    for (const auto &[item, id] : casos) {
        f->tv->setCurrentItem(item);
        QString visto;
        // Set before the click because the register opens during it. The callback notes the ID
        // while the window is up, and the check comes after the click returns.
        whenOpen([&](QWidget *w) {
            auto *e = qobject_cast<TFrEquipe *>(w);
            QVERIFY(e);
            visto = e->EdCod->text();
        });
        QTest::mouseClick(f->BuDetalher, Qt::LeftButton);
        QCOMPARE(visto, id);
    }
}

void TestEquipe::arvoreSoComARaiz()
{
    distribuidor(QStringLiteral("123456789"));
    auto *f = new TFrListaTreeEquipe;
    FrListaTreeEquipe = f;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->tv->topLevelItemCount(), 1);
    QCOMPARE(f->tv->topLevelItem(0)->childCount(), 0);
    QCOMPARE(f->LbTotal->text(), QStringLiteral("Total de distribuidores: 0"));
}

TFrEquipe *TestEquipe::abrir()
{
    TFrEquipe *f = TFrEquipe::instance(nullptr);
    f->show();
    // Only a warning, so a desktop that does not activate windows stops no test here; the focus
    // checks may still fail there.
    if (!QTest::qWaitForWindowActive(f))
        qWarning("team register not active");
    return f;
}

void TestEquipe::novoIdGravaCadastroDeHoje()
{
    TFrEquipe *f = abrir();
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    // Only the digits are typed; the mask supplies the dash, and the row is later found as
    // 12-3456789.
    digitar(f->EdCod, QStringLiteral("123456789"));
    // Leaving the field is what looks the ID up. No member has it, so the register goes to New and
    // proposes today's date.
    sair(f->EdCod);
    QCOMPARE(f->registro()->state(), platform::RegisterController::State::New);
    QCOMPARE(f->DtAp->date(), Hoje);

    // Without a name nothing is saved.
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Falta preencher alguns campos!")});
    QCOMPARE(QApplication::focusWidget(), f->DBEdit1);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Equipe")).toInt(), 0);

    // The registration date is saved though the user never passed through its field.
    digitar(f->DBEdit1, QStringLiteral("Maria"));
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Stored as year-month-day text, whatever format the field shows.
    QCOMPARE(scalar(QStringLiteral("SELECT dataapre FROM Equipe WHERE id = '12-3456789'")).toString(),
             QStringLiteral("2026-03-21"));
    QCOMPARE(scalar(QStringLiteral("SELECT nome FROM Equipe WHERE id = '12-3456789'")).toString(),
             QStringLiteral("Maria"));
    // No WHERE is needed, as the table holds one row. The empty mask must become NULL and not its
    // bare dash.
    QVERIFY(scalar(QStringLiteral("SELECT CEP FROM Equipe")).isNull()); // left blank: stored empty
    QCOMPARE(QApplication::focusWidget(), f->EdCod);

    // Typing the ID again loads the member.
    digitar(f->EdCod, QStringLiteral("123456789"));
    sair(f->EdCod);
    // The same typing now leads to Edit, because the row saved above is found.
    QCOMPARE(f->registro()->state(), platform::RegisterController::State::Edit);
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("Maria"));
}

void TestEquipe::idIncompleto()
{
    TFrEquipe *f = abrir();
    // Five digits give 12-345, three after the dash. The ID is refused, the focus goes back to the
    // field and no row is opened.
    digitar(f->EdCod, QStringLiteral("12345"));
    sair(f->EdCod);
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("O ID deve ter dois dígitos, o traço e seis ou sete dígitos.")});
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
    QVERIFY(!f->registro()->hasRow());

    // Six digits after the dash are a whole ID.
    m_dialogs->clear();
    digitar(f->EdCod, QStringLiteral("12345678"));
    sair(f->EdCod);
    QVERIFY(m_dialogs->texts().isEmpty());
    QCOMPARE(f->registro()->code(), QStringLiteral("12-345678"));
}

void TestEquipe::mascarasDosCampos()
{
    TFrEquipe *f = abrir();
    digitar(f->EdCod, QStringLiteral("12345678"));
    sair(f->EdCod);
    // The name is filled in now because the save at the end is refused without it.
    digitar(f->DBEdit1, QStringLiteral("Carlos"));

    // One field, the digits typed into it and the message expected when it is left.
    struct Caso {
        QLineEdit *edit;
        QString digitado;
        QString mensagem; // empty: accepted
    };
    // The cases run in order on one form, and a field with several cases keeps the text of its
    // last one. That text is what the final save writes, so reordering the rows changes the values
    // checked at the end.
    const QList<Caso> casos{
        {f->DtAniver, QStringLiteral("1202"), QStringLiteral("A data não é válida!")},
        {f->DtAniver, QStringLiteral("31022012"), QStringLiteral("A data não é válida!")},
        {f->DtAniver, QStringLiteral("29022012"), QString()},
        {f->DBEdit18, QStringLiteral("9001"), QStringLiteral("O valor digitado não é válido.")},
        {f->DBEdit18, QStringLiteral("90010"), QString()},
        {f->DBEdit2, QStringLiteral("1234"), QStringLiteral("O valor digitado não é válido.")},
        {f->DBEdit2, QStringLiteral("12345678"), QString()}, // a six-digit sponsor
        {f->DBEdit15, QStringLiteral("123456789"), QString()},
        {f->DBEdit17, QStringLiteral("98"), QStringLiteral("O valor digitado não é válido.")},
        {f->DBEdit17, QString(), QString()},
    };
    for (const Caso &c : casos) {
        m_dialogs->clear();
        digitar(c.edit, c.digitado);
        // There is nothing to type for an empty text, so the 98 left by the case before is
        // selected and deleted.
        if (c.digitado.isEmpty()) {
            c.edit->selectAll();
            QTest::keyClick(c.edit, Qt::Key_Delete);
        }
        sair(c.edit);
        const QString nome = c.edit->objectName() + QLatin1Char(' ') + c.digitado;
        QVERIFY2(m_dialogs->texts() == (c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}),
                 qPrintable(nome));
        // The focus stays in the field exactly when a message is expected: a refused value holds
        // the user there, an accepted one lets go.
        QVERIFY2((QApplication::focusWidget() == c.edit) == !c.mensagem.isEmpty(), qPrintable(nome));
    }
    m_dialogs->clear();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QVERIFY(m_dialogs->texts().isEmpty());
    QSqlQuery q = exec(QStringLiteral("SELECT aniver, CEP, \"1PatrocinadorID\", \"2PatrocinadorID\", supervisorID "
                                      "FROM Equipe WHERE id = '12-345678'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2012-02-29"));
    // Five digits are enough for this field, and the mask's dash is stored even with nothing after
    // it.
    QCOMPARE(q.value(1).toString(), QStringLiteral("90010-"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("12-345678"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("12-3456789"));
    // The cleared supervisor is saved as NULL, not as the dash and blanks of an empty mask.
    QVERIFY(q.value(4).isNull());
}

// Values a mask cannot show (a name, ten digits, four), or an empty text, stay byte for byte when
// the member is saved with those fields untouched; a field the user changes is written as shown.
void TestEquipe::mascarasIntocadasComoGravadas()
{
    exec(QStringLiteral("INSERT INTO Equipe (id, nome, CEP, \"1PatrocinadorID\", \"2PatrocinadorID\", supervisorID) "
                        "VALUES ('12-3456701', 'Bruna', '0131', 'Maria', '1234567890', '')"));
    // quote() writes each value as an SQL literal, which keeps NULL apart from an empty text and
    // stops a single NULL from turning the whole joined text into NULL.
    const QString colunas = QStringLiteral(
        "SELECT quote(CEP) || quote(\"1PatrocinadorID\") || quote(\"2PatrocinadorID\") "
        "|| quote(supervisorID) FROM Equipe WHERE id = '12-3456701'");
    const QString antes = scalar(colunas).toString();
    // The last two quotes are the empty supervisor, which follows directly after the quoted ten
    // digits.
    QCOMPARE(antes, QStringLiteral("'0131''Maria''1234567890'''"));
    TFrEquipe *f = abrir();
    digitar(f->EdCod, QStringLiteral("123456701"));
    sair(f->EdCod);
    QCOMPARE(f->registro()->state(), platform::RegisterController::State::Edit);
    digitar(f->DBEdit1, QStringLiteral("Bruna Reis"));
    // Walked through, not changed.
    for (QLineEdit *e : {f->DBEdit18, f->DBEdit2, f->DBEdit15, f->DBEdit17}) {
        // Entering and leaving runs each field's exit check. Values that do not fit the mask must
        // cause no message there and must not count as a change.
        e->setFocus(Qt::TabFocusReason);
        sair(e);
    }
    QVERIFY(m_dialogs->texts().isEmpty());
    // Queued before the click, because saving over an existing member asks for confirmation during
    // it.
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT nome FROM Equipe WHERE id = '12-3456701'")).toString(),
             QStringLiteral("Bruna Reis"));
    QCOMPARE(scalar(colunas).toString(), antes);

    // Retyped, the supervisor is stored through the mask; the others stay as they were.
    digitar(f->EdCod, QStringLiteral("123456701"));
    sair(f->EdCod);
    digitar(f->DBEdit17, QStringLiteral("987654321"));
    sair(f->DBEdit17);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuIncluir, Qt::LeftButton);
    // Only the last value differs from before, and it now has the mask's dash.
    QCOMPARE(scalar(colunas).toString(), QStringLiteral("'0131''Maria''1234567890''98-7654321'"));
}

void TestEquipe::exclusaoMantemOsPatrocinios()
{
    membro(QStringLiteral("12-3456701"), QStringLiteral("Bruna"), QString());
    // Ana names Bruna in all three ID fields, so clearing any one of them on deletion would show
    // up.
    exec(QStringLiteral("INSERT INTO Equipe (id, nome, \"1PatrocinadorID\", \"2PatrocinadorID\", supervisorID) "
                        "VALUES ('12-3456702', 'Ana', '12-3456701', '12-3456701', '12-3456701')"));
    TFrEquipe *f = abrir();
    digitar(f->EdCod, QStringLiteral("123456701"));
    sair(f->EdCod);
    QCOMPARE(f->DBEdit1->text(), QStringLiteral("Bruna"));
    // The question defaults to No: unanswered, nothing is deleted.
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Equipe")).toInt(), 2);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Equipe")).toInt(), 1);
    // The ID three times in a row. In SQL, joining with a NULL gives NULL, so one cleared field
    // would lose the whole text.
    QCOMPARE(scalar(QStringLiteral("SELECT \"1PatrocinadorID\" || \"2PatrocinadorID\" || supervisorID FROM Equipe"))
                 .toString(),
             QStringLiteral("12-345670112-345670112-3456701"));
    QCOMPARE(QApplication::focusWidget(), f->EdCod);
}

void TestEquipe::buscaCancelada()
{
    membro(QStringLiteral("12-3456701"), QStringLiteral("Bruna"), QString());
    TFrEquipe *f = abrir();
    digitar(f->EdCod, QStringLiteral("123456701"));
    sair(f->EdCod);
    f->EdCod->setFocus();
    // An unfinished ID is left in the field on purpose: cancelling the search must neither change
    // it nor bring up the message for an incomplete ID.
    digitar(f->EdCod, QStringLiteral("99"));
    const QString antes = f->EdCod->text();
    // Must be set before the trigger, since the search window opens during it.
    whenOpen([](QWidget *) {}); // closed without a choice
    f->Localizar1->trigger();
    QCOMPARE(f->EdCod->text(), antes);
    QVERIFY(m_dialogs->texts().isEmpty());
}

QTEST_MAIN(TestEquipe)
#include "tst_equipe.moc"
