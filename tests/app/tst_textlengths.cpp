// Every text field of the registers built so far holds no more characters than its column: the
// fields the register binder binds take the length from the table of column lengths, those a
// form binds by hand are checked here by name. A 10,000-character paste into the generic
// register stores the column's length and no more.

#include "DataModuleTest.h"
#include "TestSupport.h"

#include "app/UnCadEstado.h"
#include "app/UnConfig.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnCadDias.h"
#include "customers/UnCadFotos.h"
#include "customers/UnCadKVZ.h"
#include "customers/UnCliente.h"
#include "customers/UnEquipe.h"
#include "customers/Unindicacao.h"
#include "data/ColumnLengths.h"
#include "data/UnCadastroGeral.h"
#include "data/UnDMQ.h"
#include "data/UnPesquisa.h"
#include "platform/Database.h"
#include "platform/FieldBindings.h"
#include "platform/RegisterController.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnCadProduto.h"
#include "sales/UnCadastroHistorico.h"
#include "sales/UnCheque.h"
#include "sales/UnContaDOC.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The length a bound widget lets the user type; -1 for a widget that takes no free text (a list
// to choose from, a picture).
int typeableLength(const platform::FieldBinding &b)
{
    // Asks the widget itself, not the binding, so the answer is the limit a user really meets. The
    // casts are tried in turn and the first that fits decides.
    QWidget *w = b.widget();
    // With an input mask the limit is the number of positions shown, and displayText has them all
    // even when the field is empty, blanks and separators included: a mask of 00/00/0000 gives 10.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->inputMask().isEmpty() ? e->maxLength() : e->displayText().size();
    // QPlainTextEdit has no maximum length of its own, unlike QLineEdit, so the limit comes from
    // the platform helper.
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return platform::maxLength(m);
    // Only an editable combo box has a line edit; for a pure list lineEdit() is null and there is
    // nothing to type.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->lineEdit() ? c->lineEdit()->maxLength() : -1;
    return -1;
}

} // namespace

// Each test function runs between init and cleanup, so it has newly opened data and its own pair
// of the two global forms. Fields reached through a register controller go through checkRegister;
// the others are found by object name.
class TestTextLengths : public DataModuleTest {
    Q_OBJECT

    // Every binding of the form's registers with a column length has exactly that length.
    void checkRegister(QWidget *form)
    {
        form->show();
        // A failed check leaves only this helper: the failure is recorded, but registers() still
        // goes on to its next form.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Looked up after the window is exposed, so a controller set up while the form is being
        // shown is found too. The search is recursive and a form may hold several.
        const QList<platform::RegisterController *> regs = form->findChildren<platform::RegisterController *>();
        QVERIFY(!regs.isEmpty());
        // Counts the fields really compared, as the loop below may pass by every binding it meets.
        int checked = 0;
        for (platform::RegisterController *reg : regs)
            for (const auto &b : reg->binder().bindings()) {
                const int length = columnLength(reg->table(), b->column());
                const int typeable = typeableLength(*b);
                // Two reasons to pass a field by: a column length of 0 gives nothing to compare
                // with, and -1 means the widget takes no typed text.
                if (length == 0 || typeable < 0)
                    continue;
                ++checked;
                // A masked field may be shorter than its column, a plain one may not: 10 positions
                // on a column of 14 pass with a mask and fail without one. Longer than the column
                // fails in both cases.
                if (qobject_cast<QLineEdit *>(b->widget())
                    && !static_cast<QLineEdit *>(b->widget())->inputMask().isEmpty())
                    QVERIFY2(typeable <= length, qPrintable(b->column())); // a mask is its own limit
                else
                    QVERIFY2(typeable == length, qPrintable(QStringLiteral("%1.%2: %3, column %4")
                                                                .arg(reg->table(), b->column())
                                                                .arg(typeable)
                                                                .arg(length)));
            }
        // Without this a form whose bindings were all passed by would succeed with nothing tested.
        QVERIFY(checked > 0);
        // The forms in registers() live until that function ends, so each is put away before the
        // next is shown.
        form->hide();
    }

private slots:
    void init()
    {
        // Data first, then the forms; cleanup goes the other way round, so neither global form
        // outlives the open data.
        openData();
        FrPesquisa = new TFrPesquisa;
        FrCadastroGeral = new TFrCadastroGeral;
    }
    void cleanup()
    {
        // Both globals are owned by this class. Qt Test calls cleanup after a failed test as well,
        // and init assigns new objects before the next one.
        delete FrCadastroGeral;
        delete FrPesquisa;
        closeData();
    }

    void registers()
    {
        TFrCliente cliente;
        checkRegister(&cliente);
        TFrCadastroProduto produto;
        produto.QuemChamou = QStringLiteral("MENU");
        checkRegister(&produto);
        TFrCadEstado estado;
        checkRegister(&estado);
        TFrCadHistorico historico;
        historico.QuemChamou = QStringLiteral("MENU");
        checkRegister(&historico);
        TFrEquipe equipe;
        checkRegister(&equipe);
        TFrCadKVZ kvz;
        checkRegister(&kvz);
        TFrContaDOC conta;
        checkRegister(&conta);
        // Customer 5 is the one the next two forms are given: the first through its CodigoCli
        // member, the second as text in its code field. Both get it before checkRegister shows
        // them.
        platform::exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (5, 'Ana')"));
        TFrIndicacao indicacao;
        indicacao.CodigoCli = QStringLiteral("5");
        checkRegister(&indicacao);
        TFrAcompanhamento acompanhamento;
        acompanhamento.EdCodCli->setText(QStringLiteral("5"));
        acompanhamento.QuemChamou = QStringLiteral("Acompanhamento");
        checkRegister(&acompanhamento);
    }

    // The code/description tables that the generic register edits.
    void genericRegister_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("Situacao") << "Situacao"
                                  << "COD_SIT"
                                  << "DESC_SIT";
        QTest::newRow("Cidade") << "Cidade"
                                << "cod_cid"
                                << "Nome_cid";
        // The row name is only the label in the test output; the form gets the three strings after
        // it, here with the table in capitals.
        QTest::newRow("TipoProduto") << "TIPOPRODUTO"
                                     << "COD_TPR"
                                     << "DESC_TPR";
        QTest::newRow("BANCO") << "BANCO"
                               << "COD_BAN"
                               << "DESC_BAN";
        QTest::newRow("Conta") << "Conta"
                               << "cod_con"
                               << "desc_con";
        QTest::newRow("GrupoHis") << "GrupoHis"
                                  << "COD_GRU"
                                  << "DESC_GRU";
        QTest::newRow("Origem") << "Origem"
                                << "COD_ORI"
                                << "DESC_ORI";
        QTest::newRow("Pais") << "PAIS"
                              << "COD_PAI"
                              << "NOME_PAI";
    }
    void genericRegister()
    {
        QFETCH(QString, table);
        QFETCH(QString, code);
        QFETCH(QString, description);
        TFrCadastroGeral *g = FrCadastroGeral;
        // The one generic form serves every row, so table, code and description columns are set
        // before checkRegister shows it and reads the controller's table.
        g->Tabela = table;
        g->Codigo = code;
        g->Descricao = description;
        g->QuemChamou = QStringLiteral("MENU");
        checkRegister(g);
        // The exact comparison accepts any column length as long as the field agrees. This adds a
        // floor: a description column of 20 with a field of 20 would pass above and fail here.
        QVERIFY(g->EdNome->maxLength() >= 50);
    }

    // The reported case: 10,000 characters pasted into "Cadastro de Tipo de Produto".
    void pasteIntoTheGenericRegister()
    {
        TFrCadastroGeral *g = FrCadastroGeral;
        g->Tabela = QStringLiteral("TIPOPRODUTO");
        g->Codigo = QStringLiteral("COD_TPR");
        g->Descricao = QStringLiteral("DESC_TPR");
        g->QuemChamou = QStringLiteral("Teste");
        // Emptied so that a value found after Ok can only come from this save.
        g->CodRetorno.clear();
        g->show();
        // Active, not merely exposed as in checkRegister: the field needs the keyboard focus for
        // the paste.
        QVERIFY(QTest::qWaitForWindowActive(g));
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
        g->EdNome->setFocus();
        // With everything selected the paste replaces the field's content; text left in place
        // would use up part of the limit.
        g->EdNome->selectAll();
        QTest::keyClick(g->EdNome, Qt::Key_V, Qt::ControlModifier);
        g->BuOk->click();
        // Checked first because the query below looks the saved row up by this code.
        QVERIFY(!g->CodRetorno.isEmpty());
        // Measures what reached the table, not what the field shows. The 50 is written out instead
        // of taken from columnLength, so a changed entry in the length table cannot make both
        // sides agree.
        QCOMPARE(platform::scalar(QStringLiteral("SELECT length(desc_tpr) FROM TipoProduto WHERE cod_tpr = ?"),
                                  {g->CodRetorno})
                     .toInt(),
                 50);
    }

    // Forms that bind their fields by hand.
    void handBound_data()
    {
        // The first column is a key that handBound turns into a form, the second the object name
        // of the field in it.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("call day description") << "dias"
                                              << "EdNome"
                                              << "DiaLigacao"
                                              << "desc_dia";
        QTest::newRow("call day postcard") << "dias"
                                           << "DBEdit1"
                                           << "DiaLigacao"
                                           << "NomePostal";
        QTest::newRow("configuration name") << "config"
                                            << "DBEdit1"
                                            << "CONFIG"
                                            << "NOME";
        QTest::newRow("configuration address") << "config"
                                               << "DBEdit6"
                                               << "CONFIG"
                                               << "endereco";
        QTest::newRow("configuration city") << "config"
                                            << "DBEdit7"
                                            << "CONFIG"
                                            << "cidade";
        QTest::newRow("configuration telephone") << "config"
                                                 << "DBEdit10"
                                                 << "CONFIG"
                                                 << "telefone";
        QTest::newRow("configuration site") << "config"
                                            << "DBEdit11"
                                            << "CONFIG"
                                            << "site";
        QTest::newRow("configuration e-mail") << "config"
                                              << "DBEdit12"
                                              << "CONFIG"
                                              << "email";
        QTest::newRow("cheque bank") << "cheque"
                                     << "EdBan"
                                     << "Cheque"
                                     << "Banco";
        QTest::newRow("cheque account") << "cheque"
                                        << "EdConta"
                                        << "Cheque"
                                        << "Conta";
        // Table and column share the name Cheque, so the repeated string is intended.
        QTest::newRow("cheque number") << "cheque"
                                       << "EdnumChq"
                                       << "Cheque"
                                       << "Cheque";
        QTest::newRow("cheque holder") << "cheque"
                                       << "EdCorrentista"
                                       << "Cheque"
                                       << "Nome";
        QTest::newRow("photo description") << "foto"
                                           << "EdDescricao"
                                           << "Fotos"
                                           << "descricao";
    }
    void handBound()
    {
        QFETCH(QString, form);
        QFETCH(QString, widget);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The form is only constructed, never shown, so the limit has to be in place once the
        // constructor has run.
        std::unique_ptr<QWidget> f;
        // A new key in the rows needs a branch here: any key not named falls through to the
        // configuration form.
        if (form == QLatin1String("dias"))
            f = std::make_unique<TFrCadastroDias>();
        else if (form == QLatin1String("cheque"))
            f = std::make_unique<TFrCheque>();
        else if (form == QLatin1String("foto"))
            f = std::make_unique<TFrCadFotos>();
        else
            f = std::make_unique<TFrConfig>();
        // Found by object name at run time, so a renamed field is not noticed by the compiler but
        // gives null and fails the next check.
        auto *e = f->findChild<QLineEdit *>(widget);
        QVERIFY(e);
        // A field whose limit was never set reports QLineEdit's default of 32767 and fails here.
        QCOMPARE(e->maxLength(), columnLength(table, column));
    }

    // The configuration's id goes through its mask: nine digits, the column's length.
    void configurationId()
    {
        TFrConfig f;
        auto *e = f.findChild<QLineEdit *>(QStringLiteral("DBEdId"));
        QVERIFY(e);
        // Twelve digits are typed, three more than fit: the mask takes 1 to 9 and refuses the
        // rest.
        QTest::keyClicks(e, QStringLiteral("123456789012"));
        QString digits;
        // text() leaves out the mask's blanks but keeps its separators, so the digits are counted
        // by themselves.
        for (QChar c : e->text())
            if (c.isDigit())
                digits += c;
        QCOMPARE(digits.size(), columnLength(QStringLiteral("CONFIG"), QStringLiteral("id")));
    }
};

// Creates the QApplication that the widgets and the clipboard need before any test runs.
QTEST_MAIN(TestTextLengths)
#include "tst_textlengths.moc"
