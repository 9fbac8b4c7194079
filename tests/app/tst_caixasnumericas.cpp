// Every window shows its amounts whole at 1366x768: each money, points or quantity box (a
// right-aligned line edit) holds 99.999.999,99, or as many digits as it takes where it takes
// fewer, within its contents rectangle in its own font; each grid column holds its title; the
// club evenings' list and the plan sale's months hold their widest values.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "Janelas.h"

#include "customers/UnCadKVZ.h"
#include "data/UnDMQ.h"
#include "platform/Currency.h"
#include "platform/Database.h"
#include "platform/ListModel.h"
#include "platform/ScriptedDialogs.h"
#include "sales/UnVendaGOLD.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QtTest>

#include <cmath>
#include <memory>

using janelas::Factory;
Q_DECLARE_METATYPE(Factory)

namespace {

const QString kMaiorDinheiro = QStringLiteral("99.999.999,99");

// The text a box shows at most: money, or the digits it takes.
QString maiorTexto(const QLineEdit *e)
{
    const int limite = e->maxLength();
    return limite > 0 && limite < kMaiorDinheiro.size() ? QString(limite, QLatin1Char('9')) : kMaiorDinheiro;
}

// A text's width in whole pixels: letters fall on fractions of a pixel, and a fraction too wide
// is elided.
int largura(const QFont &f, const QString &texto) { return int(std::ceil(QFontMetricsF(f).horizontalAdvance(texto))); }

// What the box has for its text: its contents rectangle (the style's) less its text margins and
// the two pixels QLineEdit keeps at each side.
int espacoDoTexto(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    return r.width() - e->textMargins().left() - e->textMargins().right() - 4;
}

// A cell's text, whole within its column: the item's margins at both sides and the grid line.
bool cabeNaColuna(const QTableView *v, int coluna, const QString &texto)
{
    const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    return largura(v->font(), texto) + 2 * margem + 1 <= v->columnWidth(coluna);
}

// Each column's title, whole within its header section.
QStringList titulosCortados(const QTableView *v)
{
    QStringList out;
    const QHeaderView *h = v->horizontalHeader();
    const int margem = v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; v->model() && c < v->model()->columnCount(); ++c) {
        if (v->isColumnHidden(c))
            continue;
        const QString titulo = v->model()->headerData(c, Qt::Horizontal).toString();
        if (largura(h->font(), titulo) + 2 * margem > h->sectionSize(c))
            out << QStringLiteral("%1.%2 \"%3\"").arg(v->objectName()).arg(c).arg(titulo);
    }
    return out;
}

// The window as a user at 1366x768 gets it: shown at its own size, never past the screen.
void mostrar(QWidget *w)
{
    w->show();
    w->resize(std::min(w->width(), 1366), std::min(w->height(), 768));
    QApplication::processEvents();
}

} // namespace

class TestCaixasNumericas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { initApplication(*static_cast<QApplication *>(QCoreApplication::instance())); }
    void init()
    {
        m_db = std::make_unique<DataModuleFixture>();
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
        // Not the first run: the main window does not open the configuration over the walk.
        DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 1);
    }
    void cleanup()
    {
        m_dialogs.reset();
        m_db.reset();
    }

    void todaJanela_data()
    {
        QTest::addColumn<Factory>("criar");
        for (const janelas::Janela &j : janelas::todas())
            QTest::newRow(j.nome) << j.criar;
    }
    void todaJanela()
    {
        QFETCH(Factory, criar);
        std::unique_ptr<QWidget> w(criar());
        mostrar(w.get());
        QVERIFY2(w->minimumSizeHint().width() <= 1366, qPrintable(QString::number(w->minimumSizeHint().width())));
        QStringList cortadas;
        for (const QLineEdit *e : w->findChildren<QLineEdit *>()) {
            // A spin box sizes its own box from its range.
            if (!(e->alignment() & Qt::AlignRight) || qobject_cast<const QAbstractSpinBox *>(e->parent()))
                continue;
            const QString t = maiorTexto(e);
            if (largura(e->font(), t) > espacoDoTexto(e))
                cortadas << QStringLiteral("%1: \"%2\" %3 px em %4 px")
                                .arg(e->objectName(), t)
                                .arg(largura(e->font(), t))
                                .arg(espacoDoTexto(e));
        }
        for (const QTableView *v : w->findChildren<QTableView *>())
            cortadas += titulosCortados(v);
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
        w->close();
    }

    // The club evenings' list over evenings with the largest values: every date, count, profit and
    // points whole in its column.
    void noitesDoClube()
    {
        platform::exec(
            QStringLiteral(
                "INSERT INTO KVZ (COD_KVZ, LOCAL_KVZ, DATA_KVZ, CONVIDADOS_KVZ, CLIENTES_KVZ, NUTRI_LUCRO_FECHADO, "
                "NUTRI_PONTOS_FECHADO, NUTRI_LUCRO_ACESSO, NUTRI_PONTOS_ACESSO, DATACAD_KVZ) "
                "VALUES (1, 'Salão', '2028-12-28', 99999, 99999, ?, ?, ?, ?, '2028-12-28')"),
            {999999999900LL, 999999999900LL, 999999999900LL, 999999999900LL});
        auto w = std::make_unique<TFrCadKVZ>();
        mostrar(w.get());
        const QTableView *v = w->DBGrid1;
        QCOMPARE(v->model()->rowCount(), 1);
        QStringList cortadas;
        for (int c = 0; c < v->model()->columnCount(); ++c) {
            const QString t = v->model()->index(0, c).data().toString();
            if (c != 1 && !cabeNaColuna(v, c, t)) // the place is a text: cut at its column
                cortadas << QStringLiteral("%1: \"%2\"").arg(v->model()->headerData(c, Qt::Horizontal).toString(), t);
        }
        QVERIFY2(cortadas.isEmpty(), qPrintable(cortadas.join(QLatin1Char('\n'))));
        w->close();
    }

    // The plan sale's monthly page holds a month of the largest amounts.
    void vendaMensal()
    {
        auto w = std::make_unique<TFrVendaGOLD>();
        mostrar(w.get());
        auto *v = w->findChild<QTableView *>(QStringLiteral("RzDBGrid1"));
        QVERIFY(v);
        auto *m = qobject_cast<platform::ListModel *>(v->model());
        QVERIFY(m);
        const QVariant maior = platform::Currency::fromRaw(999999999900LL).toVariant();
        m->setRows({{QDate(2028, 12, 28), 99999, maior, maior, maior}});
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY2(cabeNaColuna(v, c, m->text(0, c)), qPrintable(m->text(0, c)));
        w->close();
    }

private:
    std::unique_ptr<DataModuleFixture> m_db;
    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
};

QTEST_MAIN(TestCaixasNumericas)
#include "tst_caixasnumericas.moc"
