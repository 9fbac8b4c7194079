// The main window's reminders and the report forms it opens.
#include "app/Lembretes.h"
#include "app/UnMenu2.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/DateText.h"
#include "platform/Dialogs.h"
#include "reports/ListasPessoas.h"
#include "reports/UnLigacoes.h"
#include "reports/UnRelClientes.h"
#include "reports/UnRelContrato.h"
#include "reports/UnRelEquipe.h"
#include "reports/UnRelPostais.h"
#include "sales/UnEntrega.h"

#include <QDateEdit>
#include <QToolButton>

namespace {

// Each value is the number at the end of a button's object name, so it must match the name the
// button was given. Numbers 2, 5 and 7 have no counter here, and Itens is the loop bound: it must
// stay one above the highest index.
enum Item { Aniversarios = 0, Ligacoes = 1, Cheques = 3, Entrega = 4, AniverContrato = 6, Postais = 8, Itens = 9 };

} // namespace

// Looks the button up by name on every call, so index 4 finds "RzGpLembretesItems4". findChild
// gives null for an unknown name and the callers use the result directly, so a button must exist
// for every index below Itens.
QToolButton *TFrMenu2::itemLembrete(int index) const
{
    return RzGpLembretes->findChild<QToolButton *>(QStringLiteral("RzGpLembretesItems%1").arg(index));
}

void TFrMenu2::AtualizaLembretes()
{
    // Covers all nine buttons, including those without a counter, which therefore stay hidden
    // after the refresh.
    for (int i = 0; i < Itens; ++i) {
        itemLembrete(i)->setVisible(false);
        itemLembrete(i)->setEnabled(false);
    }
    // lembrete() only appends, so without this the failures of an earlier refresh would be shown
    // again.
    m_errosLembretes.clear();
    LembreteAniversarios();
    LembreteCheques();
    LembreteLigacoes();
    LembreteEntrega();
    LembreteAniverContrato();
    LembretePostais();
    // Shown before the error box opens, because DtLembretesChange has hidden the bar by the time
    // it calls this.
    RzGpLembretes->setVisible(true);
    if (!m_errosLembretes.isEmpty())
        platform::showErrorBox(m_errosLembretes.join(QLatin1Char('\n')));
}

// Counts one item: visible with its caption, enabled when something is due. A failing query
// leaves the item hidden and keeps its message for the refresh to show.
bool TFrMenu2::lembrete(int index, const QString &texto, int (*contar)(const QDate &))
{
    int n = 0;
    try {
        n = contar(DtLembretes->date());
    } catch (const platform::DbError &e) {
        // The item is hidden here only because AtualizaLembretes hid it beforehand; a counter
        // called by itself leaves the button as it was.
        m_errosLembretes << e.message();
        return false;
    }
    QToolButton *item = itemLembrete(index);
    item->setText(LegendaLembrete(texto, n));
    item->setVisible(true);
    // A count of 0 still shows the item with its caption, but disabled, so a click cannot ask for
    // a list without cases.
    item->setEnabled(n >= 1);
    return n >= 1;
}

bool TFrMenu2::LembreteAniversarios()
{
    return lembrete(Aniversarios, Traduzir(QStringLiteral("Aniversários")), &ContarAniversarios);
}

bool TFrMenu2::LembreteCheques()
{
    return lembrete(Cheques, QStringLiteral("Cheques Vencendo"), &ContarChequesVencendo);
}

bool TFrMenu2::LembreteLigacoes() { return lembrete(Ligacoes, Traduzir(QStringLiteral("Ligações")), &ContarLigacoes); }

bool TFrMenu2::LembreteEntrega()
{
    return lembrete(Entrega, Traduzir(QStringLiteral("Entrega Produto")), &ContarClientesEntrega);
}

bool TFrMenu2::LembreteAniverContrato()
{
    return lembrete(AniverContrato, Traduzir(QStringLiteral("Aniversário de Contrato")), &ContarAniversariosContrato);
}

// Counted from the postal list's own rows, so the item offers exactly the postcards it opens.
bool TFrMenu2::LembretePostais() { return lembrete(Postais, Traduzir(QStringLiteral("Postais")), &ContarPostais); }

void TFrMenu2::DtLembretesChange()
{
    // Hidden while counting, so that the items are laid out anew when it shows again.
    RzGpLembretes->setVisible(false);
    AtualizaLembretes();
    RzGpLembretes->setVisible(true);
}

void TFrMenu2::RzGpLembretesItems0Click()
{
    // This report takes the date as text, whereas the calls and postcard lists take a QDateTime at
    // midnight of the same day.
    TFrRelClientes::instance(this)->ImprimeAniversario(platform::formatDate(DtLembretes->date()));
}

void TFrMenu2::RzGpLembretesItems1Click()
{
    TFrLigacao::instance(this)->ListarLigacoes(QDateTime(DtLembretes->date(), QTime(0, 0)));
}

void TFrMenu2::RzGpLembretesItems8Click()
{
    TFrRelPostais::instance(this)->Visualizar(QDateTime(DtLembretes->date(), QTime(0, 0)));
}

void TFrMenu2::RzGpLembretesItems4Click()
{
    // instance() must run first, since the next line reaches the same form through the global
    // FrEntregarProduto; the list is filled before the form opens.
    TFrEntregarProduto::instance(this)->ListaCliente(DtLembretes->date());
    FrEntregarProduto->exec();
}

void TFrMenu2::RzGpLembretesItems6Click()
{
    TFrAniverContrato::instance(this)->ImprimeAniversarioContrato(platform::formatDate(DtLembretes->date()));
}

void TFrMenu2::AcRelClientesExecute() { TFrRelClientes::instance(this)->exec(); }

void TFrMenu2::AcRelAniverContratoExecute() { TFrAniverContrato::instance(this)->exec(); }

void TFrMenu2::AcRelOrganizacaoExecute() { TFrRelEquipe::instance(this)->exec(); }
