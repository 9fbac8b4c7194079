#pragma once

#include "data/ConfigRow.h"
#include "platform/Currency.h"
#include "platform/IniStore.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

// A customer credit that the rules allow, before the user confirmed it (see CriarQuorvaCash).
struct PropostaQuorvaCash {
    QString codCli;
    QString codIndicacao;     // "0" for a purchase credit
    platform::Currency valor; // proposed, then the value the user confirmed
    QString obs;              // how it was earned, stored in ObsOrigem
};

// The central data module: the one connection, the settings store, the configuration row and
// the shared operations every form stands on. One instance, DMQ, for the whole run.
class TDMQ : public QObject {
    Q_OBJECT
public:
    explicit TDMQ(QObject *parent = nullptr);
    ~TDMQ() override;

    // Start of the data module, in order: grid colour, download base, settings file, price file
    // names (read and written back), database file, connection, schema upgrade, configuration row.
    // Throws platform::DbError (message in Portuguese, naming the file) when the start fails.
    void DataModuleCreate();
    // Opens NomeArquivoBd, refuses a file without CONFIG, upgrades it and reads the configuration
    // row; throws platform::DbError naming the file. Used at start and after a restore.
    void AbrirBanco();
    // Closes the configuration row and the connection (before the file is replaced or handed on).
    void FecharBanco();

    // The abbreviation of the state with that code (text), trimmed; "NO" when there is no such
    // state or its abbreviation is blank.
    QString getUFEstado(const QString &codEst);

    QString AuxCaminhoWEB;
    QString NomeArquivoBd;
    QString NomeArquivoBdPreco;
    QString NomeArquivoBdPrecoInternet;
    // What the start did to the files beside the database that the user must hear of (the
    // database put back from an interrupted restore); empty otherwise.
    QString AvisoInicio;
    int Lingua = 0;
    QColor clCorGridPar;

    platform::IniStore ArqIni;
    ConfigRow QrConfig;

    // Stock, names and customer credit. Codes and quantities come as text, as the forms hold
    // them. Every write runs inside the caller's transaction when one is open (as a savepoint)
    // and in a transaction of its own otherwise, so that a sale line, its stock move and the
    // credit it spends commit together or not at all. Database errors throw platform::DbError.

    // Lowers (raises) the product's stock by the quantity read as an integer; anything else
    // counts as 0 and an empty stock as 0; the stock may go negative. No such product: no change.
    void BaixaEstoque(const QString &codPro, const QString &qtd);
    void SomaEstoque(const QString &codPro, const QString &qtd);
    // The customer's name, empty when there is none.
    QString getNomeCliente(const QString &codCli);
    // The city's name, empty for an empty code or no such city.
    QString getNomeCidade(const QString &codCid);

    // Creates a credit in three steps, because the user confirms its value in an input box and
    // no box may stay open inside a transaction:
    //  1. PropoeQuorvaCash applies the rules (credit switched off, one credit per referral, the
    //     purchase bands) and gives the value to propose, or nothing when no credit is due;
    //  2. PerguntaQuorvaCash asks the user (outside any transaction; throws std::logic_error
    //     inside one) and gives false when the answer is not a value above 0;
    //  3. GravaQuorvaCash writes the row in the caller's transaction (false when the referral
    //     got its credit meanwhile).
    // CriarQuorvaCash does all three, for a caller that holds no transaction.
    std::optional<PropostaQuorvaCash> PropoeQuorvaCash(const QString &codCli, const QString &codIndicacao,
                                                       platform::Currency valor, const QString &obs);
    bool PerguntaQuorvaCash(PropostaQuorvaCash &proposta);
    bool GravaQuorvaCash(const PropostaQuorvaCash &proposta);
    void CriarQuorvaCash(const QString &codCli, const QString &codIndicacao, platform::Currency valor,
                         const QString &obs);
    // The customer's valid balance today (Usar_QC is the callers' to check).
    platform::Currency getTotalQuorvaCash(const QString &codCli);
    // Spends `valor` from the customer's valid credits, oldest first (date, then number), noting
    // "Dia :" and `dia` on each credit used; what the credits cannot cover stays unspent.
    void setQuorvaCash(const QString &codCli, const QString &dia, platform::Currency valor);
    // The total of the sale's lines of product type 2, the part that earns purchase credit.
    platform::Currency getTotalExterno(const QString &idVen);
};

extern TDMQ *DMQ;

namespace atualizacao {
struct Ambiente;
}
// What the schema upgrade needs of a data module: its configuration row, the copy of its state's
// prices and the dictionary's key. With nullptr the steps that need the row fail.
atualizacao::Ambiente AmbienteAtualizacao(TDMQ *dm);

// The first credit date (ISO) still valid today: today less the configuration's DiasValidade_QC
// days. The valid balance, the spending and the report of valid credits count from it.
QString InicioValidadeQuorvaCash();

class QObject;
class QWidget;

// Translation of the system's texts through the dictionary table, for the language set in the
// settings; with language 0 a text comes back trimmed and a form is left as it is.
QString Traduzir(const QString &text);
// The dictionary finds a text by its key, the original trimmed and case-folded (stored in
// Traducao.TextoOriChave, which a plain index serves): every writer of Traducao stores it, through
// GravarTraducao or with ChaveTraducao. A row without it is never found.
QString ChaveTraducao(const QString &original);
// Adds a row of the dictionary with its key, in the caller's transaction if one is open.
void GravarTraducao(qint64 lingua, const QString &original, const QString &traducao);
// Reads the language from the settings into DMQ->Lingua and, when one is set, translates the
// window's title, the captions and hints of everything it holds (labels, buttons, group boxes,
// actions, menus, tab texts) and the column titles of its plain grids (QTableView, QTableWidget,
// QTreeView, QTreeWidget themselves; a derived grid keeps its titles).
void TraduzirForm(QWidget *form);
// Sets the component's property `name` (found without regard to case; "caption" and "hint" name
// the widget's shown text and tool tip) from text, converted by the property's type. A missing
// property or an unsupported type shows its message; a text that does not convert throws
// std::invalid_argument.
void SetPropriedade(QObject *component, const QString &name, const QString &value);
