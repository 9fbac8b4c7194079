#pragma once

// The customer register's database work, without widgets: next code, the default sale date,
// deleting a customer with everything that belongs to it, and starting a customer from a
// referral. The form (UnCliente) gathers the values and calls these.

#include "data/UnDMQ.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// Highest cod_cli + 1; 1 for an empty table.
int ProximoCodigoCliente();
// The customer's name; nothing for a code that names nobody (or that is no number).
std::optional<QString> NomeDoCliente(const QString &codCli);

// The date the sale forms start with, from the presentation field as shown: blank, or a
// presentation 30 or more days before `hoje`, gives today's date (dd/mm/yyyy); otherwise the
// field's text exactly as shown (a future date included).
QString DataVendaPadrao(const QString &textoApresentacao, const QDate &hoje);

// The customer's sales with their lines: a delivered line (DtEntrega set) gives its quantity back
// to stock through SomaEstoque, an undelivered one never lowered it. Runs inside the caller's
// transaction (or one of its own); throws platform::DbError.
void ExcluiVendasCliente(const QString &codCli);
// The customer's cheques, in one statement.
void ExcluiChequesCliente(const QString &codCli);

// The files of the photo folder that belong to the customer: those its Fotos rows name and any
// other "<code>_<number>[.ext]" left there (the next customer given this code must not see them).
QStringList ArquivosFotosCliente(const QString &codCli);

// Deletes the customer in one transaction: sales and lines (stock back for delivered lines),
// cheques, the row, and through the database's cascades the follow-up, photo, credit and slip
// rows; the referrals the customer gave stay. Once committed, the customer's photo files are
// removed. A failure changes nothing and throws platform::DbError.
void ExcluirCliente(const QString &codCli);

// A new customer started from a referral: its code, the columns it starts with and the credit the
// user confirmed for the referrer (written only together with the new customer).
struct NovoClienteIndicacao {
    QString codigo;
    QVariantMap valores; // column -> value
    std::optional<PropostaQuorvaCash> credito;
};

// Reads the referral `ordem` of the customer `codIndicador`, proposes the next code and the new
// row's values (indicadapor = the referrer's name; name, mobile, telephone, address and the city's
// name from the referral), and asks the referrer's credit (Valor_Indi_QC, "Indicação: " + the new
// customer's name) in the input box when the credit rules allow one. Writes nothing.
NovoClienteIndicacao PrepararClienteIndicacao(const QString &codIndicador, const QString &nomeIndicador, int ordem);
