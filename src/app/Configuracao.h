#pragma once

#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

// The business configuration (the one CONFIG row) as the configuration dialog edits it, with the
// lists it offers. No widgets here; the dialog gathers its fields into DadosConfiguracao.
struct DadosConfiguracao {
    QString id; // the distributor's id: nine digits, without the dash the mask shows
    QString nome;
    QString endereco;
    QString cidade;
    QString telefone;
    QString site;
    QString email;
    QString desconto; // name of the price column used as the unit cost
    QVariant codEst;  // the distributor's state; NULL when none is chosen
    platform::Currency valorIndiQC;
    QVariant diasValidadeQC; // NULL when left blank
    bool usarQC = false;
};

struct ItemLista {
    QVariant codigo; // what is stored
    QString texto;   // what the list shows
};

// The configuration row as it stands in the data module.
DadosConfiguracao lerConfiguracao();

// Writes the configuration row; with `aplicarPrecos` the prices of the new state then go to the
// products (AtualizarPrecosProdutos), in the same transaction. Throws platform::DbError, having written nothing; the data
// module's row then still holds the values of the database.
void salvarConfiguracao(const DadosConfiguracao &dados, bool aplicarPrecos);

// The cost columns: the price column and name of every sale type above 1.
QList<ItemLista> listaDescontoConfig();
// The states whose country exists, by name.
QList<ItemLista> listaEstados();
// The countries, by name (the states register's list).
QList<ItemLista> listaPaises();

// The state's abbreviation as the price apply compares it ("NO" for none or no state).
QString siglaEstado(const QVariant &codEst);

// Whether saving must offer to apply the prices: the abbreviation changed ("NO" counts as one).
inline bool estadoMudouSigla(const QString &siglaAbertura, const QString &siglaNova)
{
    return siglaAbertura != siglaNova;
}
