/*
 * Brings a database file up to the current schema through a fixed table of numbered steps, and
 * copies one state's prices into the products. atualizarBanco hands the table to runSteps, which
 * calls a step's main body under its guard, then its rest, then writes its number as the file's
 * version. The bodies capture nothing and reach the database and the program through the Step they
 * receive. Later steps build on earlier ones: they refer to tables, codes and index names that
 * those created, so a released step's names and numbering must stay as they are. atualizarPrecos
 * stands apart from the table and works in its own transaction.
 */
#include "data/UnDmWebPassos.h"

#include "data/UnDmWebCarga.h"
#include "platform/Database.h"

#include <QSqlQuery>
#include <QStringList>

#include <utility>

using platform::Currency;
using platform::DbError;

namespace atualizacao {

namespace {

// One order for four uses: the price columns that step 27 creates, the SELECT list, Price::values
// and the SET list in atualizarPrecos. Venda must stay first, because the copy recognises it by
// index 0 and leaves it untruncated. A name added here reaches Precos only in files that have yet
// to run step 27; other files need a step of their own, and Produtos needs the column too.
const char *const kPrecoColunas[] = {"Venda", "V25", "V30", "V35", "V38", "V40", "V41", "V42", "v50"};

// Goes after a REFERENCES clause: a changed parent key is carried into the child rows, and a
// deleted parent takes its child rows with it.
const QString kCascade = QStringLiteral(" ON UPDATE CASCADE ON DELETE CASCADE");

// Turns a decimal text of the load tables into the value bound to a Currency column.
QVariant money(const char *units)
{
    // The tables write a decimal point and parse is given a comma, so "1.47" goes in as "1,47".
    // The result is dereferenced directly, so each text in the tables must be a number that parse
    // accepts.
    return Currency::parse(QString::fromLatin1(units).replace(QLatin1Char('.'), QLatin1Char(',')))->toVariant();
}

// Currency columns hold ten-thousandths, so a weight has to pass through Currency first: a bare 70
// bound as it stands would be read back as 0.0070.
QVariant kg(int units) { return Currency::fromUnits(units).toVariant(); }

// For literals with accents, such as "Negócio": read as Latin-1, the two bytes of the "ó" would
// become two characters.
QString u(const char *text) { return QString::fromUtf8(text); }

// The guarded tail that the product steps share: the configuration row, then the prices.
void configAndPrices(Step &s, bool prices)
{
    // The row has to be open before the prices are copied, since they are those of the configured
    // state. Callers run this inside their main body, so a failure here also undoes the schema
    // change made just before it.
    s.openConfig();
    if (prices)
        s.ambiente().atualizarPrecos();
}

// Adds the columns in the order given. Called from a main body, it is all or nothing: if the third
// column is already there, the savepoint also takes back the first two.
void addColumns(Step &s, const QString &table, const QStringList &defs)
{
    // SQLite's ADD COLUMN takes a single column, hence one statement for each definition. Table
    // and definition are spliced in as text because identifiers cannot be bound, so they must come
    // from literals.
    for (const QString &d : defs)
        s.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, d));
}

// The steps, in order. A row's main statement is guarded (see Guard); its rest runs after it in
// the same transaction, then its version is written.
constexpr StepRow kSteps[] = {
    {
        .number = 1,
        .main = [](Step &s) { s.run(QStringLiteral("ALTER TABLE CONFIG ADD COLUMN Atualizacao INTEGER")); },
    },
    {
        .number = 2,
        .main =
            [](Step &s) {
                // SQLite keeps the text of CREATE TABLE, comments included, and that is where the
                // Currency marker is later looked for. The markers typed here must therefore match
                // kCurrency character for character.
                s.run(QStringLiteral("CREATE TABLE PesoIdeal (\n"
                                     "    Altura INTEGER NOT NULL /* Currency */,\n"
                                     "    Tipo TEXT NOT NULL,\n"
                                     "    Sexo TEXT NOT NULL,\n"
                                     "    AlturaIni INTEGER /* Currency */,\n"
                                     "    AlturaFim INTEGER /* Currency */,\n"
                                     "    PesoIni INTEGER /* Currency */,\n"
                                     "    PesoFim INTEGER /* Currency */\n"
                                     ") STRICT"));
            },
        .rest =
            [](Step &s) {
                // Created before the rows go in, so two rows with the same height, type and sex
                // fail at the insert. This runs in the unguarded rest, where such a failure stops
                // the start. Step 40 also depends on this key.
                s.run(QStringLiteral("CREATE UNIQUE INDEX ChavePesoIdeal ON PesoIdeal (Altura, Tipo, Sexo)"));
                const QString ins = QStringLiteral("INSERT INTO PesoIdeal (Altura, Tipo, Sexo, AlturaIni, AlturaFim, "
                                                   "PesoIni, PesoFim) VALUES (?, ?, ?, ?, ?, ?, ?)");
                // Pairs each table with the letter stored in Sexo. Both pairs must have the same
                // type, because a braced list has a single element type.
                for (const auto &[rows, sexo] : {std::pair{carga::pesoMulher, "M"}, std::pair{carga::pesoHomem, "H"}}) {
                    for (const carga::PesoIdeal &r : rows) {
                        // One source row becomes three stored rows, G, M and P, which share the
                        // height and its range and differ in their weights. The "M" in Tipo is
                        // unrelated to the "M" in Sexo.
                        const QVariant a = money(r.altura), ai = money(r.ini), af = money(r.fim);
                        const QString sx = QLatin1String(sexo);
                        s.run(ins, {a, QStringLiteral("G"), sx, ai, af, kg(r.g1), kg(r.g2)});
                        s.run(ins, {a, QStringLiteral("M"), sx, ai, af, kg(r.m1), kg(r.m2)});
                        s.run(ins, {a, QStringLiteral("P"), sx, ai, af, kg(r.p1), kg(r.p2)});
                    }
                }
            },
    },
    {
        .number = 3,
        .main =
            [](Step &s) {
                s.run(QStringLiteral(
                    "CREATE TABLE GrupoHis (COD_GRU INTEGER NOT NULL PRIMARY KEY, DESC_GRU TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // Codes come from the position in the load table, starting at 1. The groups named
                // by step 4's entries are these numbers, so inserting or reordering a group in the
                // middle would move entries to another group.
                int n = 0;
                for (const char *g : carga::gruposHistorico)
                    s.run(QStringLiteral("INSERT INTO GrupoHis (COD_GRU, DESC_GRU) VALUES (?, ?)"), {++n, u(g)});
            },
    },
    {
        .number = 4,
        .main =
            [](Step &s) {
                // Needs GrupoHis from step 3. Deleting a group deletes its entries here and,
                // through step 6's FKHistorico, the financial records that use those entries.
                s.run(QStringLiteral("CREATE TABLE Historico (\n"
                                     "    COD_HIS INTEGER NOT NULL PRIMARY KEY,\n"
                                     "    COD_GRU INTEGER,\n"
                                     "    DESC_HIS TEXT,\n"
                                     "    CONSTRAINT FKGrupo FOREIGN KEY (COD_GRU) REFERENCES GrupoHis (COD_GRU)%1\n"
                                     ") STRICT")
                          .arg(kCascade));
            },
        .rest =
            [](Step &s) {
                // SQLite does not index the child side of a foreign key by itself. Without this
                // index, deleting or renumbering a group would scan the whole table to find its
                // entries.
                s.run(QStringLiteral("CREATE INDEX IxHistoricoGrupo ON Historico (COD_GRU)"));
                // COD_HIS is again the position from 1. h.grupo must be a code that step 3
                // assigned, or the foreign key refuses the row and the start stops.
                int n = 0;
                for (const carga::Historico &h : carga::historicos)
                    s.run(QStringLiteral("INSERT INTO Historico (COD_HIS, COD_GRU, DESC_HIS) VALUES (?, ?, ?)"),
                          {++n, h.grupo, u(h.desc)});
            },
    },
    {
        .number = 5,
        .main =
            [](Step &s) {
                s.run(
                    QStringLiteral("CREATE TABLE Origem (COD_ORI INTEGER NOT NULL PRIMARY KEY, DESC_ORI TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // Codes 1 and 2 are written out because AdmFinanceira.COD_ORI stores them.
                s.run(QStringLiteral("INSERT INTO Origem (COD_ORI, DESC_ORI) VALUES (?, ?)"), {1, u("Negócio")});
                s.run(QStringLiteral("INSERT INTO Origem (COD_ORI, DESC_ORI) VALUES (?, ?)"), {2, u("Particular")});
            },
    },
    {
        .number = 6,
        .main =
            [](Step &s) {
                // A single arg() call fills both %1, since QString::arg replaces all occurrences
                // of the lowest-numbered marker. The constraint's COD_HIS is the column cod_his:
                // SQLite compares names without regard to case. Either reference may be NULL,
                // which the foreign key accepts.
                s.run(
                    QStringLiteral("CREATE TABLE AdmFinanceira (\n"
                                   "    id_adm INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                   "    COD_ORI INTEGER,\n"
                                   "    cod_his INTEGER,\n"
                                   "    data TEXT,\n"
                                   "    Valor INTEGER /* Currency */,\n"
                                   "    CONSTRAINT FKOrigem FOREIGN KEY (COD_ORI) REFERENCES Origem (COD_ORI)%1,\n"
                                   "    CONSTRAINT FKHistorico FOREIGN KEY (COD_HIS) REFERENCES Historico (COD_HIS)%1\n"
                                   ") STRICT")
                        .arg(kCascade));
            },
        .rest =
            [](Step &s) {
                // The first two indexes serve the cascades from Origem and Historico; the third
                // serves selection by date.
                s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraOrigem ON AdmFinanceira (COD_ORI)"));
                s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraHistorico ON AdmFinanceira (cod_his)"));
                s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraData ON AdmFinanceira (data)"));
            },
    },
    {
        .number = 7,
        .main =
            [](Step &s) {
                s.run(
                    QStringLiteral("CREATE TABLE PdoUso (ORDEM INTEGER NOT NULL PRIMARY KEY, Kgi INTEGER, Kgf INTEGER, "
                                   "MesesPerder INTEGER, MesesManter INTEGER) STRICT"));
            },
        .rest =
            [](Step &s) {
                // ORDEM is the position from 1, and the four numbers of a source row go in column
                // order: r[0] to Kgi, r[1] to Kgf, r[2] to MesesPerder, r[3] to MesesManter.
                int n = 0;
                for (const auto &r : carga::pdoUso)
                    s.run(QStringLiteral("INSERT INTO PdoUso (ORDEM, Kgi, Kgf, MesesPerder, MesesManter) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {++n, r[0], r[1], r[2], r[3]});
            },
    },
    {
        .number = 8,
        .main =
            [](Step &s) {
                // Existing customers get NULL in all seven columns. PesoAtual starts as a plain
                // integer and becomes Currency in step 36, while Altura is Currency from the
                // start; the marker is what separates the two kinds.
                addColumns(s, QStringLiteral("Cliente"),
                           {QStringLiteral("PesoAtual INTEGER"), QStringLiteral("PesoDesejado INTEGER"),
                            QStringLiteral("MesesEliminar INTEGER"), QStringLiteral("MesesManter INTEGER"),
                            QStringLiteral("Altura INTEGER") + kCurrency, QStringLiteral("Sexo TEXT"),
                            QStringLiteral("TipoCorpo TEXT")});
            },
    },
    {
        .number = 9,
        .main =
            [](Step &s) {
                // Created without a primary key: uniqueness comes from the index below until steps
                // 37 to 39 exchange it for a key. Peso is a plain integer here and becomes
                // Currency in step 35.
                s.run(QStringLiteral("CREATE TABLE Acompanhamento (\n"
                                     "    Data TEXT NOT NULL,\n"
                                     "    cod_cli INTEGER NOT NULL,\n"
                                     "    Peso INTEGER,\n"
                                     "    Cintura INTEGER /* Currency */,\n"
                                     "    Coxa INTEGER /* Currency */,\n"
                                     "    Braco INTEGER /* Currency */,\n"
                                     "    Quadril INTEGER /* Currency */,\n"
                                     "    Busto INTEGER /* Currency */,\n"
                                     "    obs TEXT,\n"
                                     "    CONSTRAINT FKCliente FOREIGN KEY (COD_CLI) REFERENCES Cliente (cod_cli)%1\n"
                                     ") STRICT")
                          .arg(kCascade));
            },
        .rest =
            [](Step &s) {
                // Allows one entry per customer and date. Step 37 drops this index by name, so the
                // name must not change.
                s.run(QStringLiteral("CREATE UNIQUE INDEX ChaveAcompanhamento1 ON Acompanhamento (DATA, COD_CLI)"));
                // The unique index starts with DATA, so it does not help to find one customer's
                // rows. Lookups by customer and the cascade from Cliente use this one.
                s.run(QStringLiteral("CREATE INDEX IxAcompanhamentoCli ON Acompanhamento (cod_cli)"));
            },
    },
    // Step 11 is two units. The first, dropping the unused delivery table, writes 10: it runs as
    // "step 10" (below version 10); a file at version 10 has no such table, so the outcome is the
    // same as trying again.
    {
        .number = 10,
        .main = [](Step &s) { s.run(QStringLiteral("DROP TABLE Entrega")); },
    },
    {
        .number = 11,
        .main =
            [](Step &s) {
                // The columns are empty when added; the rest fills them for the lines already
                // stored.
                addColumns(s, QStringLiteral("DVENDA"),
                           {QStringLiteral("DtVenda TEXT"), QStringLiteral("DtPrevisao TEXT"),
                            QStringLiteral("DtEntrega TEXT")});
            },
        .rest =
            [](Step &s) {
                // Lines already stored take the date of their sale for all three dates, so they
                // count as delivered and do not turn up among the undelivered ones. A line whose
                // sale is missing keeps NULL. The dates must be in place before the unique index
                // below is built on DtPrevisao.
                s.run(QStringLiteral("UPDATE DVENDA SET DtVenda = v.data, DtPrevisao = v.data, DtEntrega = v.data "
                                     "FROM Venda AS v WHERE v.id_ven = DVENDA.ID_VEN"));
                // The old key has to go before lines can be told apart by planned date. Like the
                // rest of this body it is unguarded: if the index is missing, the start stops.
                s.dropIndex(QStringLiteral("PrimaryKey"), QStringLiteral("DVENDA"));
                // A sale may list a product twice as long as the planned dates differ. SQLite
                // treats NULLs in a unique index as distinct, so lines without a planned date are
                // not held to this.
                s.run(QStringLiteral("CREATE UNIQUE INDEX ChaveDVenda ON DVENDA (ID_VEN, COD_PRO, DtPrevisao)"));
                // Deliveries and their reminders select undelivered lines by planned date.
                s.run(QStringLiteral("CREATE INDEX IxDVendaEntrega ON DVENDA (DtEntrega, DtPrevisao)"));
            },
    },
    {
        .number = 12,
        .main =
            [](Step &s) {
                s.run(QStringLiteral("CREATE TABLE IMC (Ordem INTEGER NOT NULL PRIMARY KEY, IMCIni INTEGER, "
                                     "IMCFim INTEGER, DescIMC TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // Ordem is the position in the load table from 1, so the table's order is the
                // stored order of the ranges.
                int n = 0;
                for (const carga::Imc &r : carga::imc)
                    s.run(QStringLiteral("INSERT INTO IMC (Ordem, IMCIni, IMCFim, DescIMC) VALUES (?, ?, ?, ?)"),
                          {++n, r.ini, r.fim, u(r.desc)});
            },
    },
    {
        .number = 13,
        .main =
            [](Step &s) {
                s.run(
                    QStringLiteral("CREATE TABLE Cidade (cod_cid INTEGER NOT NULL PRIMARY KEY, Nome_cid TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // City 0, with a blank name, stands for "no city". Step 14 points existing rows at
                // it, and its foreign key would refuse them if this row were missing.
                s.run(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (?, ?)"), {0, QStringLiteral(" ")});
            },
    },
    {
        .number = 14,
        .main =
            [](Step &s) {
                // With foreign keys on, SQLite adds a column with a REFERENCES clause only if its
                // default is NULL. The column therefore cannot be declared with default 0, and the
                // rest sets the 0 afterwards.
                addColumns(s, QStringLiteral("INDICACAO"),
                           {QStringLiteral("cod_cid INTEGER CONSTRAINT FKCidade REFERENCES Cidade (cod_cid)")
                                + kCascade,
                            QStringLiteral("Endereco TEXT"), QStringLiteral("Celular TEXT")});
            },
        .rest =
            [](Step &s) {
                // Gives rows without a city the blank city 0 of step 13. It has to follow the ADD
                // COLUMN, which leaves NULL in each existing row.
                s.run(QStringLiteral("UPDATE INDICACAO SET cod_cid = 0 WHERE cod_cid IS NULL"));
                s.run(QStringLiteral("CREATE INDEX IxIndicacaoCidade ON INDICACAO (cod_cid)"));
            },
    },
    {
        .number = 15,
        .main =
            [](Step &s) {
                // Created without an index; step 41 adds the folded key and the index that uses
                // it.
                s.run(
                    QStringLiteral("CREATE TABLE Traducao (id_Tra INTEGER PRIMARY KEY AUTOINCREMENT, cod_lin INTEGER, "
                                   "TextoOri TEXT, TextoTra TEXT) STRICT"));
            },
    },
    {
        .number = 16,
        .main =
            [](Step &s) {
                s.run(QStringLiteral("CREATE TABLE OBSDOC (COD_TPC INTEGER NOT NULL PRIMARY KEY, TEXTO TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // Starts text 1 as a single space, so the row exists and can simply be updated.
                s.run(QStringLiteral("INSERT INTO OBSDOC (COD_TPC, TEXTO) VALUES (?, ?)"), {1, QStringLiteral(" ")});
            },
    },
    {
        .number = 17,
        .main =
            [](Step &s) {
                // Branch and account are kept twice: as one text with its check digit ("000-0")
                // and as separate number and digit columns. Leading zeros survive only in the text
                // form, since the numbers are integers. Step 18's documents refer to COD_CON.
                s.run(QStringLiteral("CREATE TABLE CONTADOC (\n"
                                     "    COD_CON INTEGER NOT NULL PRIMARY KEY,\n"
                                     "    COD_BAN INTEGER,\n"
                                     "    AGENCIA_CON TEXT,\n"
                                     "    NUMCONTA_CON TEXT,\n"
                                     "    TITULAR_CON TEXT,\n"
                                     "    INSTRUCAO_CON TEXT,\n"
                                     "    NROAGENCIA_CON INTEGER,\n"
                                     "    DVNROAGENCIA_CON TEXT,\n"
                                     "    NROCONTA_CON INTEGER,\n"
                                     "    DVNROCONTA_CON TEXT,\n"
                                     "    TIPOCONTA_CON TEXT,\n"
                                     "    CARTCED_CCB TEXT,\n"
                                     "    CODCARTCOB_CCB INTEGER,\n"
                                     "    LOCALCOB_CCB TEXT,\n"
                                     "    NROCONVENIO_CCB INTEGER,\n"
                                     "    ACRESCIMO_CON INTEGER /* Currency */\n"
                                     ") STRICT"));
            },
        .rest =
            [](Step &s) {
                // Agreement number 0: no bank accepts it, so no slip pays into a stranger's account
                // before the distributor sets their own.
                s.run(QStringLiteral("INSERT INTO CONTADOC (COD_CON, COD_BAN, AGENCIA_CON, NUMCONTA_CON, TITULAR_CON, "
                                     "INSTRUCAO_CON, NROAGENCIA_CON, DVNROAGENCIA_CON, NROCONTA_CON, DVNROCONTA_CON, "
                                     "TIPOCONTA_CON, CARTCED_CCB, CODCARTCOB_CCB, LOCALCOB_CCB, NROCONVENIO_CCB, "
                                     "ACRESCIMO_CON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {1, 1, QStringLiteral("000-0"), QStringLiteral("00000-0"), QStringLiteral("Nome do Distribuidor"),
                       QStringLiteral(" "), 0, QStringLiteral("0"), 0, QStringLiteral("0"), QStringLiteral("N"),
                       QStringLiteral("18-019"), 21, u("Qualquer Banco até o Vencimento"), 0,
                       Currency::fromUnits(3).toVariant()});
            },
    },
    {
        .number = 18,
        .main =
            [](Step &s) {
                // Needs CONTADOC from step 17. Both references cascade, so deleting an account or
                // a customer deletes its documents too.
                s.run(
                    QStringLiteral("CREATE TABLE DOC (\n"
                                   "    ID_DOC INTEGER NOT NULL PRIMARY KEY,\n"
                                   "    DESC_DOC TEXT,\n"
                                   "    COD_CON INTEGER,\n"
                                   "    COD_CLI INTEGER,\n"
                                   "    COD_SDC TEXT,\n"
                                   "    DTEMISS_DOC TEXT,\n"
                                   "    DT_DOC TEXT,\n"
                                   "    DTPAG_DOC TEXT,\n"
                                   "    VALORCOB_DOC INTEGER /* Currency */,\n"
                                   "    VALORPAG_DOC INTEGER /* Currency */,\n"
                                   "    ACRESC_DOC INTEGER /* Currency */,\n"
                                   "    PREFNOSSONRO_DOC INTEGER,\n"
                                   "    NOSSONRO_DOC INTEGER,\n"
                                   "    DVNOSSONRO_DOC TEXT,\n"
                                   "    PARCELA_DOC INTEGER,\n"
                                   "    PARCELAS_DOC INTEGER,\n"
                                   "    CONSTRAINT FKContaDOC FOREIGN KEY (COD_CON) REFERENCES CONTADOC (COD_CON)%1,\n"
                                   "    CONSTRAINT FKClienteDOC FOREIGN KEY (COD_CLI) REFERENCES Cliente (cod_cli)%1\n"
                                   ") STRICT")
                        .arg(kCascade));
            },
        .rest =
            [](Step &s) {
                // The first two indexes cover the child sides of the foreign keys, which SQLite
                // would otherwise scan on each cascade; the third serves selection by DT_DOC.
                s.run(QStringLiteral("CREATE INDEX IxDOCCliente ON DOC (COD_CLI)"));
                s.run(QStringLiteral("CREATE INDEX IxDOCConta ON DOC (COD_CON)"));
                s.run(QStringLiteral("CREATE INDEX IxDOCVencimento ON DOC (DT_DOC)"));
            },
    },
    {
        .number = 19,
        .main =
            [](Step &s) {
                addColumns(s, QStringLiteral("Cliente"),
                           {QStringLiteral("cep TEXT"), QStringLiteral("bairro TEXT"), QStringLiteral("uf TEXT")});
            },
    },
    {
        .number = 20,
        .main =
            [](Step &s) {
                // cod_tpr is added as an ordinary column because ADD COLUMN cannot extend a
                // primary key. The rest makes it part of the key by rebuilding the table.
                addColumns(s, QStringLiteral("DiaLigacao"),
                           {QStringLiteral("cod_tpr INTEGER"), QStringLiteral("NomePostal TEXT"),
                            QStringLiteral("EndPostal TEXT")});
            },
        .rest =
            [](Step &s) {
                // The order matters from here on: addPrimaryKey fails while the table still has a
                // key, so the old one goes first. Both calls rebuild the table, which is why the
                // row turns foreign keys off.
                s.dropConstraint(QStringLiteral("DiaLigacao"), QStringLiteral("PrimaryKey"));
                // Puts the existing days in list 1, so the second key column has a value in each
                // row before the key is built.
                s.run(QStringLiteral("UPDATE DiaLigacao SET cod_tpr = 1"));
                // With cod_tpr in the key, the same day can stand in both lists: (30, 1) and (30,
                // 2) are different rows. The inserts below rely on it.
                s.addPrimaryKey(QStringLiteral("DiaLigacao"), QStringLiteral("PrimaryKeyNova"),
                                QStringLiteral("dia, cod_tpr"));
                // These days form list 2. A day without a postal name is stored with NULL.
                for (const carga::Dia &d : carga::diasNutricaoExterna)
                    s.run(QStringLiteral(
                              "INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia, NomePostal) VALUES (?, ?, ?, ?)"),
                          {d.dia, 2, u(d.desc), d.postal ? QVariant(u(d.postal)) : QVariant()});
                // Only sets the postal name of days already in list 1; a day that is not there
                // matches no row and is passed over without an error. Each entry needs a postal
                // text, as there is no test for null here.
                for (const carga::Dia &d : carga::postaisNutricaoInterna)
                    s.run(QStringLiteral("UPDATE DiaLigacao SET NomePostal = ? WHERE dia = ? AND cod_tpr = 1"),
                          {u(d.postal), d.dia});
                // Day 150 is new to list 1. If the file already has it, the key refuses the row
                // and, this being the unguarded rest, the start stops.
                s.run(QStringLiteral("INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia, NomePostal) VALUES (?, ?, ?, ?)"),
                      {150, 1, u("150º Dia"), u("Será que eles pensam que o meu estômago é um lixo?")});
            },
        .foreignKeysOff = true,
    },
    {
        .number = 21,
        .main =
            [](Step &s) {
                addColumns(s, QStringLiteral("CONFIG"),
                           {QStringLiteral("Usar_QC INTEGER"), QStringLiteral("Valor_Indi_QC INTEGER") + kCurrency,
                            QStringLiteral("DiasValidade_QC INTEGER")});
            },
        .rest =
            [](Step &s) {
                // Has no WHERE, so it sets each row of CONFIG. The amount is bound as a Currency
                // because the column stores ten-thousandths, while the other two are plain
                // integers.
                s.run(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1, Valor_Indi_QC = ?, DiasValidade_QC = 75"),
                      {Currency::fromUnits(10).toVariant()});
            },
    },
    {
        .number = 22,
        .main =
            [](Step &s) {
                // Only cod_cli is a foreign key; CodIndicacao_qc is a bare number that the
                // database does not check.
                s.run(QStringLiteral("CREATE TABLE QuorvaCash (\n"
                                     "    Id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                     "    cod_cli INTEGER,\n"
                                     "    CodIndicacao_qc INTEGER,\n"
                                     "    valor_qc INTEGER /* Currency */,\n"
                                     "    data_qc TEXT,\n"
                                     "    valorUsado_qc INTEGER /* Currency */,\n"
                                     "    ObsOrigem TEXT,\n"
                                     "    ObsDestino TEXT,\n"
                                     "    CONSTRAINT FKClienteQC FOREIGN KEY (COD_CLI) REFERENCES Cliente (cod_cli)%1\n"
                                     ") STRICT")
                          .arg(kCascade));
            },
        .rest = [](Step &s) { s.run(QStringLiteral("CREATE INDEX IxQuorvaCashCliente ON QuorvaCash (cod_cli)")); },
    },
    {
        .number = 23,
        .main = [](Step &s) { s.run(QStringLiteral("ALTER TABLE DVENDA ADD COLUMN QC_VEN INTEGER") + kCurrency); },
    },
    {
        .number = 24,
        .main =
            [](Step &s) {
                s.run(QStringLiteral("CREATE TABLE Pais (cod_pai INTEGER NOT NULL PRIMARY KEY, Nome_pai TEXT) STRICT"));
            },
        .rest =
            [](Step &s) {
                // Brazil gets code 1, which step 25 writes into each state. The foreign key there
                // refuses the states if this row is missing.
                s.run(QStringLiteral("INSERT INTO Pais (cod_pai, Nome_pai) VALUES (?, ?)"),
                      {1, QStringLiteral("Brasil")});
            },
    },
    {
        .number = 25,
        .main =
            [](Step &s) {
                s.run(QStringLiteral("CREATE TABLE Estado (\n"
                                     "    cod_est INTEGER NOT NULL PRIMARY KEY,\n"
                                     "    nome_est TEXT,\n"
                                     "    cod_pai INTEGER,\n"
                                     "    uf_est TEXT,\n"
                                     "    CONSTRAINT FKPaisQC FOREIGN KEY (COD_PAI) REFERENCES Pais (cod_pai)%1\n"
                                     ") STRICT")
                          .arg(kCascade));
            },
        .rest =
            [](Step &s) {
                s.run(QStringLiteral("CREATE INDEX IxEstadoPais ON Estado (cod_pai)"));
                // cod_est is the position in the load table from 1. Step 26 stores 21 in CONFIG,
                // meaning the 21st state of this list, and CONFIG.cod_est has no foreign key, so a
                // reordered list would silently select another state.
                int n = 0;
                for (const carga::Estado &e : carga::estados)
                    s.run(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES (?, ?, ?, ?)"),
                          {++n, u(e.nome), 1, QLatin1String(e.uf)});
            },
    },
    {
        .number = 26,
        .main = [](Step &s) { s.run(QStringLiteral("ALTER TABLE CONFIG ADD COLUMN cod_est INTEGER")); },
        .rest = [](Step &s) { s.run(QStringLiteral("UPDATE CONFIG SET cod_est = 21")); },
    },
    // Written also when the table is already there.
    {
        .number = 27,
        .main =
            [](Step &s) {
                // Builds the column definitions from the same list that atualizarPrecos reads, so
                // the table and the copy cannot drift apart in a newly created file.
                QStringList prices;
                for (const char *c : kPrecoColunas)
                    prices << QLatin1String(c) + QStringLiteral(" INTEGER") + kCurrency;
                // These two are not in kPrecoColunas, so atualizarPrecos does not copy them to the
                // products.
                prices << QStringLiteral("PBASE INTEGER") + kCurrency << QStringLiteral("PPONTO INTEGER") + kCurrency;
                s.run(QStringLiteral("CREATE TABLE Precos (\n"
                                     "    COD_PRO TEXT NOT NULL,\n"
                                     "    UF_EST TEXT NOT NULL,\n"
                                     "    COD_PAI INTEGER NOT NULL,\n"
                                     "    %1,\n"
                                     "    CONSTRAINT PrimaryKeyPrecos PRIMARY KEY (COD_PRO, UF_EST, COD_PAI)\n"
                                     ") STRICT")
                          .arg(prices.join(QStringLiteral(",\n    "))));
                // The primary key starts with COD_PRO and cannot serve a search by state alone,
                // which is how atualizarPrecos reads this table.
                s.run(QStringLiteral("CREATE INDEX IxPrecosUF ON Precos (UF_EST)"));
            },
        .guard = Guard::MainOnly,
    },
    {
        .number = 28,
        .main =
            [](Step &s) {
                // COD_CLI needs no index of its own here: it is the first column of the primary
                // key, which already serves the cascade from Cliente.
                s.run(
                    QStringLiteral("CREATE TABLE Fotos (\n"
                                   "    COD_CLI INTEGER NOT NULL,\n"
                                   "    ORDEM INTEGER NOT NULL,\n"
                                   "    data TEXT,\n"
                                   "    descricao TEXT,\n"
                                   "    NomeArq TEXT,\n"
                                   "    arquivo TEXT,\n"
                                   "    CONSTRAINT PrimaryKeyFotos PRIMARY KEY (COD_CLI, ORDEM),\n"
                                   "    CONSTRAINT FKClienteFoto FOREIGN KEY (COD_CLI) REFERENCES Cliente (cod_cli)%1\n"
                                   ") STRICT")
                        .arg(kCascade));
            },
    },
    // No guard: a failure here stops the start.
    {
        .number = 29,
        .main =
            [](Step &s) {
                // Can be run on a file that has some of the types: each code is looked up and only
                // the missing ones are inserted, so descriptions already stored are kept.
                for (const carga::TipoVenda &t : carga::tiposVenda) {
                    // value() returns an invalid QVariant when there is no row, which here means
                    // that the code is not yet stored.
                    if (!s.value(QStringLiteral("SELECT cod_tip FROM TipoVenda WHERE cod_tip = ?"), {t.cod}).isValid())
                        s.run(QStringLiteral("INSERT INTO TipoVenda (cod_tip, desc_tpv, campo_tpv) VALUES (?, ?, ?)"),
                              {t.cod, u(t.desc), QLatin1String(t.campo)});
                }
            },
        .guard = Guard::None,
    },
    {
        .number = 30,
        .main =
            [](Step &s) {
                // The price copy sets all of kPrecoColunas in one UPDATE, which SQLite rejects if
                // any of those columns is missing, so these five must be added before it.
                addColumns(s, QStringLiteral("Produtos"),
                           {QStringLiteral("V30 INTEGER") + kCurrency, QStringLiteral("V35 INTEGER") + kCurrency,
                            QStringLiteral("V38 INTEGER") + kCurrency, QStringLiteral("V40 INTEGER") + kCurrency,
                            QStringLiteral("V41 INTEGER") + kCurrency});
                // Belongs to the main body: in a file that already has the columns, the step is
                // dropped before it gets here and no prices are copied by it.
                configAndPrices(s, true);
            },
    },
    {
        .number = 31,
        .main =
            [](Step &s) {
                addColumns(s, QStringLiteral("Produtos"), {QStringLiteral("OBS_PRO TEXT")});
                configAndPrices(s, true);
            },
    },
    {
        .number = 32,
        .main =
            [](Step &s) {
                addColumns(s, QStringLiteral("Produtos"), {QStringLiteral("IMAGEM_PRO BLOB")});
                configAndPrices(s, true);
            },
    },
    {
        .number = 33,
        .main =
            [](Step &s) {
                addColumns(s, QStringLiteral("Cliente"),
                           {QStringLiteral("IMAGEM_ANTES_PRO BLOB"), QStringLiteral("IMAGEM_DEPOIS_PRO BLOB")});
                configAndPrices(s, true);
            },
    },
    {
        .number = 34,
        .main =
            [](Step &s) {
                s.run(QStringLiteral("CREATE TABLE KVZ (\n"
                                     "    COD_KVZ INTEGER NOT NULL PRIMARY KEY,\n"
                                     "    LOCAL_KVZ TEXT,\n"
                                     "    OBS_KVZ TEXT,\n"
                                     "    CONVIDADOS_KVZ INTEGER,\n"
                                     "    CLIENTES_KVZ INTEGER,\n"
                                     "    NUTRI_LUCRO_FECHADO INTEGER /* Currency */,\n"
                                     "    NUTRI_PONTOS_FECHADO INTEGER /* Currency */,\n"
                                     "    NUTRI_LUCRO_ACESSO INTEGER /* Currency */,\n"
                                     "    NUTRI_PONTOS_ACESSO INTEGER /* Currency */,\n"
                                     "    DATA_KVZ TEXT,\n"
                                     "    DATACAD_KVZ TEXT\n"
                                     ") STRICT"));
            },
    },
    {
        .number = 35,
        .main =
            [](Step &s) {
                // Stored weights are converted as well: 70 becomes 700000. A column that is
                // already Currency is no failure, so the step goes on and its version is written.
                // The conversion rebuilds the table, hence foreignKeysOff.
                s.alterColumnToCurrency(QStringLiteral("Acompanhamento"), QStringLiteral("Peso"));
                configAndPrices(s, true);
            },
        .foreignKeysOff = true,
    },
    {
        .number = 36,
        .main =
            [](Step &s) {
                // Cliente is the parent of several cascading tables. With foreign keys on,
                // dropping the old table during the rebuild would first delete its rows and, with
                // them, the customers' follow-ups, documents, credits and photos. foreignKeysOff
                // must stay set on this row.
                s.alterColumnToCurrency(QStringLiteral("Cliente"), QStringLiteral("PesoAtual"));
                configAndPrices(s, false);
            },
        .foreignKeysOff = true,
    },
    {
        .number = 37,
        .main =
            [](Step &s) {
                // First of three steps that turn the unique index of step 9 into a primary key. It
                // only drops an index, so there is no rebuild and foreign keys stay on.
                s.dropIndex(QStringLiteral("ChaveAcompanhamento1"), QStringLiteral("Acompanhamento"));
                configAndPrices(s, false);
            },
    },
    {
        .number = 38,
        .main =
            [](Step &s) {
                // A table made by step 9 has no constraint of this name. There the call fails as
                // "already there", the step rolls back silently without writing its version, and
                // step 39 follows.
                s.dropConstraint(QStringLiteral("Acompanhamento"), QStringLiteral("Index_EB430493_7D9A_46EC"));
                configAndPrices(s, false);
            },
        .foreignKeysOff = true,
    },
    {
        .number = 39,
        .main =
            [](Step &s) {
                // Covers the same pair as the index dropped in step 37, so there is again one
                // entry per customer and date. A table that already has a primary key makes the
                // step roll back silently. Duplicate pairs are a constraint failure, not a plain
                // SQLITE_ERROR, so they propagate and stop the start.
                s.addPrimaryKey(QStringLiteral("Acompanhamento"), QStringLiteral("Acompanhamento_pk"),
                                QStringLiteral("DATA, COD_CLI"));
                configAndPrices(s, false);
            },
        .foreignKeysOff = true,
    },
    {
        .number = 40,
        .main =
            [](Step &s) {
                // Step 2 stored other weights for these rows. They must be deleted first, because
                // ChavePesoIdeal would refuse a second row for the same height, type and sex.
                // Deleting none is not an error.
                s.run(QStringLiteral("DELETE FROM PesoIdeal WHERE Tipo = 'G' AND Sexo = 'H'"));
                // Heights and ranges come from pesoHomem and the weights from pesoHomemGNovo at
                // the same index, so both tables must keep the same order and the second needs at
                // least as many rows.
                for (std::size_t i = 0; i < carga::pesoHomem.size(); ++i)
                    s.run(QStringLiteral("INSERT INTO PesoIdeal (Altura, Tipo, Sexo, AlturaIni, AlturaFim, PesoIni, "
                                         "PesoFim) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {money(carga::pesoHomem[i].altura), QStringLiteral("G"), QStringLiteral("H"),
                           money(carga::pesoHomem[i].ini), money(carga::pesoHomem[i].fim),
                           kg(carga::pesoHomemGNovo[i][0]), kg(carga::pesoHomemGNovo[i][1])});
            },
    },
    // The translation lookup ignores case for all of Unicode, which only our own collation does; an
    // index in that collation would make the file unreadable to every other SQLite program (no
    // integrity check, VACUUM or .recover). The case-folded original is stored beside it instead and
    // indexed plainly; the stored collated index of earlier files is dropped.
    {
        .number = 41,
        .main = [](Step &s) { s.run(QStringLiteral("ALTER TABLE Traducao ADD COLUMN TextoOriChave TEXT")); },
        .rest =
            [](Step &s) {
                // The new index below reuses this name, so the old one must go first. IF EXISTS is
                // needed because step 15 creates no such index.
                s.run(QStringLiteral("DROP INDEX IF EXISTS IxTraducao"));
                // Holds all the texts in memory so that the table is not read and updated at the
                // same time.
                QList<QPair<qint64, QString>> rows;
                {
                    // The query lives in its own block, so it is destroyed before the first
                    // UPDATE. Rows without an original text are left out and keep a NULL key.
                    QSqlQuery q = s.run(
                        QStringLiteral("SELECT id_Tra, TextoOri FROM Traducao WHERE TextoOri IS NOT NULL"));
                    while (q.next())
                        rows.append({q.value(0).toLongLong(), q.value(1).toString()});
                }
                // The keys are computed once and stored. If the rule behind chaveTraducao changes
                // later, the stored keys no longer match those of a lookup, and a further step has
                // to compute them again.
                for (const auto &[id, original] : std::as_const(rows))
                    s.run(QStringLiteral("UPDATE Traducao SET TextoOriChave = ? WHERE id_Tra = ?"),
                          {s.ambiente().chaveTraducao(original), id});
                // Built after the keys are filled in, so the updates do not have to maintain it
                // row by row.
                s.run(QStringLiteral("CREATE INDEX IxTraducao ON Traducao (cod_lin, TextoOriChave)"));
            },
    },
    // Purchase lines keep their cost. Written also when the column is already there, so such a file
    // does not try again at every start.
    {
        .number = 42,
        .main = [](Step &s) { s.run(QStringLiteral("ALTER TABLE DCOMPRA ADD COLUMN Custo INTEGER") + kCurrency); },
        .guard = Guard::MainOnly,
    },
};

// Checks the table at compile time. runSteps follows the table's order and compares each number
// with the file's version, so a gap, a repeat or a swap would skip steps or run them out of turn.
constexpr bool numberedInOrder()
{
    // With rows 1, 2, 4, the third row is compared with 3 and the check fails. A row without a
    // main body fails too; rest, guard and foreignKeysOff are not checked.
    int n = 0;
    for (const StepRow &row : kSteps)
        if (row.number != ++n || !row.main)
            return false;
    // Ties the table to the constant: a 43rd row without raising VersaoAtualBanco, or the reverse,
    // does not compile.
    return n == VersaoAtualBanco;
}
static_assert(numberedInOrder(), "the steps are numbered 1, 2, ... VersaoAtualBanco, each with its main statement");

} // namespace

// A file already at version 42 has no row numbered above it, so no step runs.
void atualizarBanco(const Ambiente &ambiente) { runSteps(kSteps, ambiente); }

// Copies the prices of state `uf` from Precos into Produtos, reading them all before it writes.
// Products without a price row for that state keep what they have, and a state with no rows
// changes nothing.
void atualizarPrecos(const QString &uf)
{
    // One row of Precos, ready to bind: the values fill the SET placeholders in order, and codigo
    // goes last, into the WHERE.
    struct Price {
        QString codigo;
        QVariantList values; // kPrecoColunas order
    };
    // Filled completely before the transaction opens, so the read is over when the updates begin.
    QList<Price> rows;
    {
        QStringList cols;
        for (const char *c : kPrecoColunas)
            cols << QLatin1String(c);
        // The order decides which row wins when a product has prices for the same state code in
        // two countries: both update the same product, and the row with the higher COD_PAI is
        // written last and stays. Column names are spliced in from the constant list; the state is
        // bound.
        QSqlQuery q = platform::exec(QStringLiteral("SELECT COD_PRO, %1 FROM Precos WHERE UF_EST = ? "
                                                    "ORDER BY COD_PRO, UF_EST, COD_PAI")
                                         .arg(cols.join(QStringLiteral(", "))),
                                     {uf});
        while (q.next()) {
            // The code is column 0 of the result, so price i sits in column i + 1: Venda in 1, v50
            // in 9.
            Price p{q.value(0).toString(), {}};
            for (int i = 0; i < int(std::size(kPrecoColunas)); ++i) {
                const QVariant v = q.value(i + 1);
                // Venda as it is; the levels cut to cents. A missing price stays missing.
                if (i == 0 || v.isNull())
                    p.values << v;
                else
                    p.values << TruncaCentavos(Currency::fromVariantOrZero(v)).toVariant();
            }
            rows << p;
        }
    }
    // Gives "Venda = ?, V25 = ?, ..." in the same order as Price::values; binding is by position,
    // so the two must not diverge.
    QStringList sets;
    for (const char *c : kPrecoColunas)
        sets << QLatin1String(c) + QStringLiteral(" = ?");
    // Products are found by codquorv, not by their own key. If several share a code, only the one
    // with the lowest Cod_pro is updated. If none has it, the subquery yields NULL, the comparison
    // matches no row and the price is passed over without an error.
    const QString update = QStringLiteral("UPDATE Produtos SET %1 WHERE Cod_pro = "
                                          "(SELECT Cod_pro FROM Produtos WHERE codquorv = ? ORDER BY Cod_pro LIMIT 1)")
                               .arg(sets.join(QStringLiteral(", ")));
    // One transaction for all products, so the new prices become visible together at the commit.
    platform::Transaction t;
    platform::PreparedStatement gravar(update);
    // Nine prices and then the code, ten values for ten placeholders. A price missing in Precos is
    // bound as NULL and so clears the product's earlier one.
    for (const Price &p : std::as_const(rows))
        gravar.run(QVariantList(p.values) << p.codigo);
    t.commit();
}

} // namespace atualizacao

// Cuts and does not round: 12.3499 becomes 12.34. It stands outside the namespace, and
// atualizarPrecos applies it to each price level except Venda.
Currency TruncaCentavos(Currency value) { return value.truncatedToCents(); }
