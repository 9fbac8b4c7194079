// Translation of texts and windows through the dictionary table.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/ScriptedDialogs.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using platform::exec;

namespace {

// A grid of the component pack: derived from the plain grid, it keeps its titles.
class GradePacote : public QTableView {
public:
    using QTableView::QTableView;
};

void dicionario(int lingua, const QString &ori, const QString &tra) { GravarTraducao(lingua, ori, tra); }

// Changes only the stored setting; DMQ->Lingua keeps its value until TraduzirForm reads the
// setting. A failing QVERIFY here leaves just this helper: the failure is recorded, but the
// calling test goes on.
void definirLingua(int lingua)
{
    QVERIFY(DMQ->ArqIni.writeInteger(QStringLiteral("Traducao"), QStringLiteral("Lingua"), lingua));
}

// A window with captions of many kinds, several padded with blanks so that trimming shows. The
// form is the direct or indirect parent of the widgets and models, so the raw pointers are valid
// only while the Janela lives.
struct Janela {
    QWidget form;
    QLabel *label;
    QLabel *vazio;
    QPushButton *botao;
    QGroupBox *grupo;
    QLineEdit *edit;
    QAction *acao;
    QMenu *menu;
    QTabWidget *abas;
    QTableView *grade;
    GradePacote *gradePacote;
    QTreeWidget *arvore;
    QStandardItemModel *modelo;
    QStandardItemModel *modeloPacote;

    Janela()
    {
        form.setWindowTitle(QStringLiteral(" Cliente "));
        label = new QLabel(QStringLiteral("  Nome  "), &form);
        label->setToolTip(QStringLiteral("Nome do cliente "));
        vazio = new QLabel(QStringLiteral("   "), &form);
        botao = new QPushButton(QStringLiteral("Venda"), &form);
        grupo = new QGroupBox(QStringLiteral("Endereço"), &form);
        // Holds a word that has a dictionary row, so translating it by mistake would be visible.
        // Its parent is the group box, one level below the form.
        edit = new QLineEdit(QStringLiteral("Venda"), grupo);
        acao = new QAction(QStringLiteral("Venda"), &form);
        acao->setToolTip(QStringLiteral("Nova venda"));
        menu = new QMenu(QStringLiteral("Venda"), &form);
        abas = new QTabWidget(&form);
        // The page has no parent here; addTab hands it to the tab widget.
        abas->addTab(new QWidget, QStringLiteral("Venda"));
        abas->addTab(new QWidget, QStringLiteral(" Cliente"));
        abas->setTabToolTip(0, QStringLiteral("Nova venda"));
        // No data rows are needed, as only the header texts are tested. A view does not own its
        // model, hence the form as parent.
        modelo = new QStandardItemModel(0, 2, &form);
        modelo->setHorizontalHeaderLabels({QStringLiteral(" Nome "), QStringLiteral("Venda")});
        grade = new QTableView(&form);
        grade->setModel(modelo);
        // A separate model, so that a change to the plain grid's titles cannot reach this grid.
        modeloPacote = new QStandardItemModel(0, 1, &form);
        modeloPacote->setHorizontalHeaderLabels({QStringLiteral("Venda")});
        gradePacote = new GradePacote(&form);
        gradePacote->setModel(modeloPacote);
        arvore = new QTreeWidget(&form);
        arvore->setHeaderLabels({QStringLiteral("Venda"), QStringLiteral("Cliente")});
    }
    // Asks the model rather than the view, because the titles are stored there.
    QString titulo(QAbstractItemModel *m, int col) { return m->headerData(col, Qt::Horizontal).toString(); }
};

} // namespace

// Tests text lookup, window translation and setting properties by name over one dictionary filled
// at the start. The language sits in two places: Traduzir goes by DMQ->Lingua, while TraduzirForm
// first refreshes that from the settings. Tests of Traduzir therefore set the field, and tests of
// whole windows set the stored value.
class TestTraducao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void aparaSemLingua_data();
    void aparaSemLingua();
    void procuraNoDicionario_data();
    void procuraNoDicionario();
    void consultaDoChamadorFicaIntacta();
    void buscaPeloIndice();
    void formularioSemLinguaFicaComoEsta();
    void formularioTraduzido();
    void setPropriedade_data();
    void setPropriedade();
    void conversaoQueFalha();

private:
    std::unique_ptr<DataModuleFixture> m_fixture;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

// The fixture comes first, since the rows need its database. Number and order of the language 2
// rows matter: consultaDoChamadorFicaIntacta expects eight, from "Venda" to "Propriedade não
// achada".
void TestTraducao::initTestCase()
{
    m_fixture = std::make_unique<DataModuleFixture>();
    dicionario(2, QStringLiteral("Venda"), QStringLiteral("Sale"));
    // Stored with a blank and a tab around it; lookups must return "Name".
    dicionario(2, QStringLiteral("Nome"), QStringLiteral(" Name\t"));
    dicionario(2, QStringLiteral("Nova venda"), QStringLiteral("New sale"));
    dicionario(2, QStringLiteral("Endereço"), QStringLiteral("Address"));
    // A translation of blanks only counts as none, so the source text is returned.
    dicionario(2, QStringLiteral("Vazio"), QStringLiteral("   "));
    // Two rows with the same source and language: the one stored first must win.
    dicionario(2, QStringLiteral("Duas"), QStringLiteral("Primeira"));
    dicionario(2, QStringLiteral("Duas"), QStringLiteral("Segunda"));
    dicionario(3, QStringLiteral("Venda"), QStringLiteral("Vente"));
    dicionario(3, QStringLiteral("Cliente"), QStringLiteral("Client"));
    // The source has blanks around it and Greek small letters, yet "ΑΓΟΡΆ" must find it. SQLite's
    // built-in lower() and NOCASE fold only ASCII, so they could not produce this match.
    dicionario(3, QStringLiteral(" αγορά "), QStringLiteral("Compra"));
    dicionario(2, QStringLiteral("Propriedade não achada"), QStringLiteral("Property not found"));
}

void TestTraducao::cleanupTestCase() { m_fixture.reset(); }

// Runs before each test function and each data row. Both copies of the language go back to 0, so
// no row inherits the choice of an earlier one; a test that needs a language sets it afterwards.
void TestTraducao::init()
{
    m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    DMQ->Lingua = 0;
    definirLingua(0);
}

// Drops the recorder before the next init; otherwise the new one would be constructed while the
// old one still existed.
void TestTraducao::cleanup() { m_dialogs.reset(); }

// Trimming removes characters up to U+0020 at both ends and nothing else. That differs from
// QString::trimmed, which would also take the no-break space and would leave control characters
// such as U+0001.
void TestTraducao::aparaSemLingua_data()
{
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("brancos") << "  Venda  " << "Venda";
    QTest::newRow("controles") << QStringLiteral("\t\r\n\x01Venda\x1f") << QStringLiteral("Venda");
    // U+001F at the end goes, then U+007F stops the trimming because it lies above the blank.
    QTest::newRow("DEL fica") << QStringLiteral("Venda\x7f\x1f") << QStringLiteral("Venda\x7f");
    QTest::newRow("espaço rígido fica") << QStringLiteral("\u00a0Venda\u00a0") << QStringLiteral("\u00a0Venda\u00a0");
    QTest::newRow("espaço largo fica") << QStringLiteral("\u2003Venda ") << QStringLiteral("\u2003Venda");
    QTest::newRow("brancos dentro ficam") << " Nova  venda " << "Nova  venda";
    QTest::newRow("só brancos") << " \t " << "";
    QTest::newRow("vazio") << "" << "";
    // clang-format on
}

// With language 0, set by init, Traduzir still trims but does not translate.
void TestTraducao::aparaSemLingua()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(Traduzir(texto), esperado);
    // The dictionary is not consulted with language 0.
    QCOMPARE(Traduzir(QStringLiteral("Venda")), QStringLiteral("Venda"));
}

void TestTraducao::procuraNoDicionario_data()
{
    // clang-format off
    QTest::addColumn<int>("lingua");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("achado") << 2 << " Venda " << "Sale";
    QTest::newRow("tradução aparada") << 2 << "Nome" << "Name";
    QTest::newRow("tradução em branco") << 2 << "Vazio" << "Vazio";
    // "Cliente" has a row in language 3 only, so language 2 returns the source, trimmed.
    QTest::newRow("sem linha") << 2 << " Cliente\t" << "Cliente";
    QTest::newRow("sem distinção de caixa") << 2 << "VENDA" << "Sale";
    QTest::newRow("acentos") << 2 << "Endereço" << "Address";
    QTest::newRow("caixa de letra acentuada") << 2 << "ENDEREÇO" << "Address";
    // Case is ignored but accents are not: without the cedilla there is no match.
    QTest::newRow("acento conta") << 2 << "Endereco" << "Endereco";
    QTest::newRow("outra língua") << 3 << "Venda" << "Vente";
    // No fallback to another language: the row for "Nome" belongs to language 2.
    QTest::newRow("só a língua pedida") << 3 << "Nome" << "Nome";
    QTest::newRow("duas linhas: a primeira") << 2 << "Duas" << "Primeira";
    // Pasted into a quoted SQL literal, the apostrophe would end it early; the text has to come
    // back unchanged.
    QTest::newRow("aspas") << 2 << "D'Ávila" << "D'Ávila";
    QTest::newRow("caixa de letra fora do latim") << 3 << "ΑΓΟΡΆ" << "Compra";
    // clang-format on
}

void TestTraducao::procuraNoDicionario()
{
    QFETCH(int, lingua);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // Setting the field is enough: the stored setting is still 0 from init, and Traduzir does not
    // go by it.
    DMQ->Lingua = lingua;
    QCOMPARE(Traduzir(texto), esperado);
}

// The lookup reads index entries only, never the language's rows one by one: the statement that
// Traduzir runs, caught with SQLite's trace, and its plan.
void TestTraducao::buscaPeloIndice()
{
    QString sql;
    sqlite3 *db = platform::Database::handle();
    // Tracing is per connection, so this must be the handle Traduzir's query uses. The callback
    // receives the address of sql as its context.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void *ctx, void *stmt, void *) {
            auto *out = static_cast<QString *>(ctx);
            // sqlite3_sql gives the text with its placeholders unfilled, so the statement can be
            // run again below with values bound to it.
            const QString s = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)));
            if (s.contains(QLatin1String("Traducao")))
                *out = s;
            return 0;
        },
        &sql);
    DMQ->Lingua = 2;
    QCOMPARE(Traduzir(QStringLiteral("VENDA")), QStringLiteral("Sale"));
    // Switched off before the EXPLAIN, whose text also contains "Traducao" and would overwrite
    // sql; the callback must not outlive this local variable either.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    // With nothing caught, the plan would say nothing about the lookup.
    QVERIFY(!sql.isEmpty());

    // Values are bound in the order language, key; the key is the source text in small letters.
    QSqlQuery q = exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {2, QStringLiteral("venda")});
    QStringList plan;
    // Column 3 of EXPLAIN QUERY PLAN holds the readable description of each step.
    while (q.next())
        plan << q.value(3).toString();
    const QString shown = plan.join(QLatin1Char('\n'));
    // Both columns must appear as equalities. With cod_lin alone, the index would still walk
    // through all rows of the language.
    QVERIFY2(plan.filter(QStringLiteral("USING INDEX IxTraducao (cod_lin=? AND TextoOriChave=?)")).size() == 1,
             qPrintable(shown));
    QVERIFY2(plan.filter(QStringLiteral("SCAN Traducao")).isEmpty(), qPrintable(shown));
}

// Calls Traduzir while the caller is still stepping through its own query on the same table; the
// lookup must not move or close that query.
void TestTraducao::consultaDoChamadorFicaIntacta()
{
    DMQ->Lingua = 2;
    QSqlQuery q = exec(QStringLiteral("SELECT TextoOri FROM Traducao WHERE cod_lin = 2 ORDER BY id_Tra"));
    QStringList lidos;
    QStringList rotulos;
    while (q.next()) {
        // lidos grows only on the next line, so its size is the zero-based row number: the fourth
        // row gives "Sale (3)".
        rotulos << Traduzir(QStringLiteral("Venda")) + QStringLiteral(" (%1)").arg(lidos.size());
        lidos << q.value(0).toString();
    }
    QCOMPARE(lidos.size(), 8);
    QCOMPARE(lidos.first(), QStringLiteral("Venda"));
    QCOMPARE(lidos.last(), QStringLiteral("Propriedade não achada"));
    QCOMPARE(rotulos.at(3), QStringLiteral("Sale (3)"));
}

// With language 0 in the settings the window keeps even its outer blanks, unlike a direct call to
// Traduzir, which would trim them.
void TestTraducao::formularioSemLinguaFicaComoEsta()
{
    DMQ->Lingua = 2; // left from an earlier read: the settings decide
    Janela j;
    TraduzirForm(&j.form);
    QCOMPARE(DMQ->Lingua, 0);
    QCOMPARE(j.form.windowTitle(), QStringLiteral(" Cliente "));
    QCOMPARE(j.label->text(), QStringLiteral("  Nome  "));
    QCOMPARE(j.label->toolTip(), QStringLiteral("Nome do cliente "));
    QCOMPARE(j.botao->text(), QStringLiteral("Venda"));
    QCOMPARE(j.abas->tabText(1), QStringLiteral(" Cliente"));
    QCOMPARE(j.titulo(j.modelo, 0), QStringLiteral(" Nome "));
}

void TestTraducao::formularioTraduzido()
{
    // Only the setting changes here; DMQ->Lingua is still 0 until TraduzirForm runs.
    definirLingua(2);
    Janela j;
    TraduzirForm(&j.form);
    QCOMPARE(DMQ->Lingua, 2);
    QCOMPARE(j.form.windowTitle(), QStringLiteral("Cliente")); // no row: trimmed
    QCOMPARE(j.label->text(), QStringLiteral("Name"));
    // The whole text is looked up, not its words: "Nome" has a row but "Nome do cliente" has none,
    // so it is merely trimmed.
    QCOMPARE(j.label->toolTip(), QStringLiteral("Nome do cliente"));
    QCOMPARE(j.vazio->text(), QStringLiteral("   ")); // blank captions are left alone
    QCOMPARE(j.botao->text(), QStringLiteral("Sale"));
    QCOMPARE(j.grupo->title(), QStringLiteral("Address"));
    QCOMPARE(j.edit->text(), QStringLiteral("Venda")); // an edit's text is data, not a caption
    QCOMPARE(j.acao->text(), QStringLiteral("Sale"));
    QCOMPARE(j.acao->toolTip(), QStringLiteral("New sale"));
    QCOMPARE(j.menu->title(), QStringLiteral("Sale"));
    QCOMPARE(j.abas->tabText(0), QStringLiteral("Sale"));
    QCOMPARE(j.abas->tabToolTip(0), QStringLiteral("New sale"));
    QCOMPARE(j.abas->tabText(1), QStringLiteral("Cliente"));
    QCOMPARE(j.titulo(j.modelo, 0), QStringLiteral("Name"));
    QCOMPARE(j.titulo(j.modelo, 1), QStringLiteral("Sale"));
    // "Venda" has a row in language 2, so the title stays because of the grid's derived class, not
    // for want of a translation.
    QCOMPARE(j.titulo(j.modeloPacote, 0), QStringLiteral("Venda"));
    QCOMPARE(j.arvore->headerItem()->text(0), QStringLiteral("Sale"));
    QCOMPARE(j.arvore->headerItem()->text(1), QStringLiteral("Cliente"));

    // The language is read at every call.
    definirLingua(3);
    // A fresh window is needed: the first now shows "Sale", which is not a source text in the
    // dictionary, so a second pass could not turn it into "Vente".
    Janela k;
    TraduzirForm(&k.form);
    QCOMPARE(DMQ->Lingua, 3);
    QCOMPARE(k.form.windowTitle(), QStringLiteral("Client"));
    QCOMPARE(k.botao->text(), QStringLiteral("Vente"));
    QVERIFY(m_dialogs->calls().isEmpty());
}

void TestTraducao::setPropriedade_data()
{
    // clang-format off
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem"); // empty: set without a message
    QTest::addColumn<QVariant>("esperado"); // the property afterwards (read by its Qt name)
    // "caption" and "hint", in any case, stand for Qt's text and toolTip; other names are given as
    // Qt spells them.
    QTest::newRow("caption") << "CAPTION" << "Sale" << "" << QVariant(QStringLiteral("Sale"));
    QTest::newRow("hint") << "Hint" << "Dica" << "" << QVariant(QStringLiteral("Dica"));
    QTest::newRow("texto por nome") << "objectName" << "LbNome" << "" << QVariant(QStringLiteral("LbNome"));
    QTest::newRow("inteiro") << "indent" << "12" << "" << QVariant(12);
    // Enumerations are set by the name of the value, not its number.
    QTest::newRow("enumeração") << "textFormat" << "PlainText" << "" << QVariant(QStringLiteral("PlainText"));
    QTest::newRow("lógico") << "wordWrap" << "True" << "" << QVariant(true);
    QTest::newRow("inexistente") << "Cor" << "clRed" << "Propriedade não achada" << QVariant();
    // A set of flags is refused with a message, even though the value names a valid flag; so is
    // the rectangle in the next row.
    QTest::newRow("conjunto") << "alignment" << "AlignLeft" << "Este tipo não é suportado por este programa"
                              << QVariant();
    QTest::newRow("registro") << "geometry" << "1,2,3,4" << "Este tipo não é suportado por este programa"
                              << QVariant();
    // clang-format on
}

void TestTraducao::setPropriedade()
{
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QVariant, esperado);
    QLabel label(QStringLiteral("Venda"));
    // Starts from a format other than PlainText, so the enumeration row passes only if the
    // property is really written.
    label.setTextFormat(Qt::RichText);
    // Translates the two aliases so that the result can be read back with Qt's own property().
    const QByteArray qtName = nome.compare(QStringLiteral("caption"), Qt::CaseInsensitive) == 0 ? "text"
                              : nome.compare(QStringLiteral("hint"), Qt::CaseInsensitive) == 0  ? "toolTip"
                                                                                                : nome.toLatin1();
    // For "Cor" this is an invalid QVariant. Finding it unchanged afterwards also shows that no
    // dynamic property was added, which QObject::setProperty would do for an unknown name.
    const QVariant antes = label.property(qtName.constData());
    SetPropriedade(&label, nome, valor);
    if (mensagem.isEmpty()) {
        QVERIFY(m_dialogs->calls().isEmpty());
        // Compared as text, which lets one column serve strings, numbers, booleans and
        // enumerations.
        QCOMPARE(label.property(qtName.constData()).toString(), esperado.toString());
    } else {
        QCOMPARE(m_dialogs->texts(), QStringList{mensagem});
        QCOMPARE(m_dialogs->calls().first().kind, QStringLiteral("message"));
        QCOMPARE(label.property(qtName.constData()), antes);
        QCOMPARE(label.text(), QStringLiteral("Venda"));
    }
}

// A property of a supported type with an unconvertible value throws, whereas an unknown name or
// unsupported type only shows a message.
void TestTraducao::conversaoQueFalha()
{
    QLabel label;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             SetPropriedade(&label, QStringLiteral("indent"), QStringLiteral("doze")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             SetPropriedade(&label, QStringLiteral("textFormat"), QStringLiteral("Negrito")));
    // -1 is QLabel's default indent: the failed conversion wrote nothing.
    QCOMPARE(label.indent(), -1);
    QDoubleSpinBox spin;
    // The text has a decimal comma; 2.5 lies within the spin box's default range and two decimals,
    // so it is not altered on setting.
    SetPropriedade(&spin, QStringLiteral("value"), QStringLiteral("2,5"));
    QCOMPARE(spin.value(), 2.5);

    // The messages of SetPropriedade pass through the dictionary.
    DMQ->Lingua = 2;
    SetPropriedade(&label, QStringLiteral("Cor"), QStringLiteral("x"));
    // A list of exactly one entry also proves that the failed conversions above showed no message.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Property not found")});
}

QTEST_MAIN(TestTraducao)
#include "tst_traducao.moc"
