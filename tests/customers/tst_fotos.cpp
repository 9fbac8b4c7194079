// The photo viewer and the new-photo form through their widgets: first and last photo, one photo
// on the left only, deleting one side, the untranslated warnings, a refused file, an invalid date
// and a saved photo.

#include "DataModuleTest.h"
#include "FormInput.h"
#include "TestSupport.h"

#include "customers/ClienteDados.h"
#include "customers/FotosDados.h"
#include "customers/UnCadFotos.h"
#include "customers/UnFotos.h"
#include "platform/Database.h"
#include "platform/MaskedEdit.h"
#include "platform/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using platform::exec;
using platform::scalar;

// init registers customer 12 and builds the viewer without showing it, so each test can add its
// photos through foto() before abrir() shows the window. The tests then work the lists and buttons
// and check the widgets, the Fotos table and the photo folder together. The new-photo form opens
// during a click on the viewer, so it is driven from a callback passed to whenOpen before that
// click.
class TestFotos : public DataModuleTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void umaFotoSoAEsquerda();
    void tresFotosPrimeiraEUltima();
    void excluirUmLado();
    void mesmaFotoNosDoisLados();
    void novaFotoAvisosESalvar();
    void arquivoQueNaoEFigura();

private:
    void foto(int ordem, const QString &data, const QString &descricao, bool comArquivo = true);
    TFrFotos *abrir();

    std::unique_ptr<TFrFotos> m_form;
    // Holds the files the user picks, apart from the photo folder, so that a copy can be told from
    // its source.
    QTemporaryDir m_origem;
};

void TestFotos::init()
{
    openData();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (12, 'Ana')"));
    m_form = std::make_unique<TFrFotos>();
    // The global only points at the form; m_form owns it, so nothing else may delete it.
    FrFotos = m_form.get();
    m_form->CodCliente = 12;
}

void TestFotos::cleanup()
{
    m_form.reset();
    // Destroying the viewer must leave both globals null, or the next test would find a dangling
    // pointer. This is checked before the data is closed.
    QVERIFY(!FrFotos && !FrCadFotos);
    closeData();
}

void TestFotos::foto(int ordem, const QString &data, const QString &descricao, bool comArquivo)
{
    // The file name is the customer's code, an underscore and the photo's order, for example
    // 12_1.jpg.
    const QString nome = QStringLiteral("12_%1.jpg").arg(ordem);
    exec(QStringLiteral("INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES (12, ?, ?, ?, ?)"),
         {ordem, data, descricao, nome});
    // The row is already in by now, which gives a photo whose file is missing.
    if (!comArquivo)
        return;
    QDir().mkpath(PastaFotos());
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::green);
    QVERIFY(img.save(PastaFotos() + nome, "JPG"));
}

TFrFotos *TestFotos::abrir()
{
    TFrFotos *f = m_form.get();
    f->show();
    if (!QTest::qWaitForWindowActive(f))
        qWarning("photo viewer not active");
    return f;
}

void TestFotos::umaFotoSoAEsquerda()
{
    foto(1, QStringLiteral("2026-01-05"), QStringLiteral("Antes"));
    TFrFotos *f = abrir();
    QCOMPARE(f->windowTitle(), QStringLiteral("Fotos"));
    // An entry shows the date as day/month/year, the order and the description.
    QCOMPARE(f->CbFoto1->currentText(), QStringLiteral("05/01/2026 1 Antes"));
    QVERIFY(!f->Image1->vazia());
    QVERIFY(f->BuExcluir1->isEnabled());
    // A lone photo is not repeated on the right: that side has no choice, no picture and nothing
    // to delete.
    QCOMPARE(f->CbFoto2->currentIndex(), -1);
    QVERIFY(f->Image2->vazia());
    QVERIFY(!f->BuExcluir2->isEnabled());
    // Scaled to fit its box, proportions kept.
    const QSize caixa = f->Image1->contentsRect().size();
    const QSize tamanho = f->Image1->pixmap().size();
    // The two checks work as a pair: the picture sticks out on neither side and touches the box on
    // at least one, so it is as large as the box allows.
    QVERIFY(tamanho.width() <= caixa.width() && tamanho.height() <= caixa.height());
    QVERIFY(tamanho.width() == caixa.width() || tamanho.height() == caixa.height());
}

void TestFotos::tresFotosPrimeiraEUltima()
{
    // Inserted as 3, 1, 2, so the order of the list cannot come from insertion.
    foto(3, QStringLiteral("2026-03-01"), QStringLiteral("Depois"));
    foto(1, QStringLiteral("2026-01-05"), QStringLiteral("Antes"));
    foto(2, QStringLiteral("2026-02-01"), QStringLiteral("Meio"), false);
    TFrFotos *f = abrir();
    QCOMPARE(f->CbFoto1->count(), 3);
    // The data behind each entry is the photo's ORDEM, which is what tells photos apart here.
    QCOMPARE(f->CbFoto1->currentData().toInt(), 1);
    QCOMPARE(f->CbFoto2->currentData().toInt(), 3);
    QVERIFY(!f->Image1->vazia() && !f->Image2->vazia());
    // A photo whose file is missing shows an empty picture and can still be deleted.
    f->CbFoto2->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test emits it.
    emit f->CbFoto2->activated(1);
    QVERIFY(f->Image2->vazia());
    QVERIFY(f->BuExcluir2->isEnabled());
}

void TestFotos::excluirUmLado()
{
    foto(1, QStringLiteral("2026-01-05"), QStringLiteral("Antes"));
    foto(2, QStringLiteral("2026-03-01"), QStringLiteral("Depois"));
    TFrFotos *f = abrir();
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir2, Qt::LeftButton);
    QVERIFY(m_dialogs->saw(QStringLiteral("Confirma a exclusão do registro?")));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 1);
    QVERIFY(!QFile::exists(PastaFotos() + QStringLiteral("12_2.jpg")));
    QVERIFY(f->Image2->vazia() && !f->BuExcluir2->isEnabled());
    // The left list loses the deleted photo as well, though its own choice stays.
    QCOMPARE(f->CbFoto1->count(), 1);
    // The other side stays as it was.
    QVERIFY(!f->Image1->vazia());
    QCOMPARE(f->CbFoto1->currentData().toInt(), 1);
    // Declined: nothing goes.
    m_dialogs->answerNo();
    QTest::mouseClick(f->BuExcluir1, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 1);
}

void TestFotos::mesmaFotoNosDoisLados()
{
    foto(1, QStringLiteral("2026-01-05"), QStringLiteral("Antes"));
    foto(2, QStringLiteral("2026-03-01"), QStringLiteral("Depois"));
    foto(3, QStringLiteral("2026-04-01"), QStringLiteral("Hoje"));
    TFrFotos *f = abrir();
    // Photo 2 on both sides: deleted on the right, it goes from the left too.
    for (QComboBox *lista : {f->CbFoto1, f->CbFoto2}) {
        // Index 1 is photo 2, since the entries run 1, 2, 3.
        lista->setCurrentIndex(1);
        emit lista->activated(1);
    }
    QVERIFY(!f->Image1->vazia() && !f->Image2->vazia());
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir2, Qt::LeftButton);
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos WHERE ORDEM = 2")).toInt(), 0);
    for (auto [lista, imagem, excluir] :
         {std::tuple{f->CbFoto1, f->Image1, f->BuExcluir1}, std::tuple{f->CbFoto2, f->Image2, f->BuExcluir2}}) {
        // Neither side may slide on to a neighbouring photo; both end up with no choice.
        QCOMPARE(lista->currentIndex(), -1);
        QVERIFY(imagem->vazia());
        QVERIFY(!excluir->isEnabled());
    }
    // Another photo on the other side keeps its choice and its picture.
    f->CbFoto1->setCurrentIndex(0);
    emit f->CbFoto1->activated(0);
    // With photo 2 gone the entries are 1 and 3, so index 1 now means photo 3.
    f->CbFoto2->setCurrentIndex(1);
    emit f->CbFoto2->activated(1);
    QCOMPARE(f->CbFoto2->currentData().toInt(), 3);
    m_dialogs->answerYes();
    QTest::mouseClick(f->BuExcluir2, Qt::LeftButton);
    QCOMPARE(f->CbFoto1->currentData().toInt(), 1);
    QVERIFY(!f->Image1->vazia());
    QVERIFY(f->BuExcluir1->isEnabled());
    // The picture must still come from the file of photo 1, not merely be non-empty.
    QCOMPARE(f->Image1->caminho(), CaminhoArquivoFoto(QStringLiteral("12_1.jpg")));
}

void TestFotos::novaFotoAvisosESalvar()
{
    QImage img(50, 40, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The upper-case extension is deliberate: the stored name must keep it, giving 12_1.JPG.
    const QString origem = m_origem.filePath(QStringLiteral("praia.JPG"));
    QVERIFY(img.save(origem, "JPG"));
    TFrFotos *f = abrir();
    bool salvarDesligado = false;
    QStringList avisos;
    QString nomeArq;
    // Starts at a value the form is not expected to give, so the 1 checked below has to come from
    // the callback.
    int tag = -1;
    whenOpen([&](QWidget *w) {
        auto *c = qobject_cast<TFrCadFotos *>(w);
        QVERIFY(c && c == FrCadFotos);
        QCOMPARE(c->windowTitle(), QStringLiteral("Cadastro de Fotos"));
        QCOMPARE(c->Ordem, 1);
        salvarDesligado = !c->BuSalvar->isEnabled();
        // The path is queued before the click because the file dialog opens during it.
        m_dialogs->answer(origem);
        c->Buabrir->click();
        QVERIFY(c->BuSalvar->isEnabled());
        QVERIFY(!c->Image1->vazia());
        c->BuSalvar->click(); // blank date
        c->DtFoto->setDate(QDate(2026, 5, 1));
        c->BuSalvar->click(); // blank description
        // An impossible date is refused when the field is left, and by "Salvar".
        c->DtFoto->setText(QStringLiteral("31/02/2026"));
        QVERIFY(!c->DtFotoExit());
        // With the description filled in, the impossible date is the only reason left to refuse
        // the save.
        c->EdDescricao->setText(QStringLiteral("Praia"));
        c->BuSalvar->click();
        // Three refused saves have left no row behind.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
        c->DtFoto->setDate(QDate(2026, 5, 1));
        c->BuSalvar->click();
        // Read inside the callback, while the form is sure to exist.
        tag = c->Tag;
    });
    QTest::mouseClick(f->BuNova, Qt::LeftButton);
    QVERIFY(salvarDesligado);
    for (const auto &call : m_dialogs->calls())
        avisos << call.text;
    QVERIFY2(avisos.contains(QStringLiteral("Informe a data da Foto")), qPrintable(avisos.join('|')));
    QVERIFY(avisos.contains(QStringLiteral("Informe a descrição da foto")));
    QVERIFY(avisos.contains(QStringLiteral("A data não é válida!")));
    QCOMPARE(tag, 1);
    nomeArq = scalar(QStringLiteral("SELECT NomeArq FROM Fotos WHERE COD_CLI = 12 AND ORDEM = 1")).toString();
    QCOMPARE(nomeArq, QStringLiteral("12_1.JPG"));
    // Byte for byte the same: the picture is copied and not encoded again, which would alter a
    // JPEG.
    QCOMPARE(readFileBytes(PastaFotos() + nomeArq), readFileBytes(origem));
    QCOMPARE(f->CbFoto1->count(), 1);
}

void TestFotos::arquivoQueNaoEFigura()
{
    const QString texto = m_origem.filePath(QStringLiteral("nota.jpg"));
    // The name says .jpg but the content is text, so the refusal has to come from reading the file
    // and not from its extension.
    QVERIFY(writeFileBytes(texto, "não é figura"));
    TFrFotos *f = abrir();
    bool salvarDesligado = false;
    whenOpen([&](QWidget *w) {
        auto *c = qobject_cast<TFrCadFotos *>(w);
        QVERIFY(c);
        m_dialogs->answer(texto);
        c->Buabrir->click();
        // The button starts disabled and must stay so after a refused file, which leaves no way to
        // save.
        salvarDesligado = !c->BuSalvar->isEnabled();
    });
    QTest::mouseClick(f->BuNova, Qt::LeftButton);
    QVERIFY(salvarDesligado);
    QCOMPARE(m_dialogs->calls().size(), 2); // the file dialog and the refusal
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
}

QTEST_MAIN(TestFotos)
#include "tst_fotos.moc"
