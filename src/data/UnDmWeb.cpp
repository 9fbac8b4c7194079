/*
 * Brings an SQLite file up to the current schema at start and copies one state's prices into the
 * products table. AtualizarBanco reads the version stored in CONFIG and runs the higher numbered
 * steps in ascending order. A step works through a Step object inside its own transaction and ends
 * by writing its number. Failures meaning "already done" are caught around the main statements,
 * while other database errors leave AtualizarBanco. Later steps use tables, columns and rows made
 * by earlier ones, so the order is fixed. The hook variables at the top are shared by Step, the
 * loop and UpgradeTesting.
 */
#include "data/UnDmWeb.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <functional>
#include <optional>

using platform::Currency;
using platform::DbError;

namespace {

// ---------------------------------------------------------------------------------------------
// Test hooks

int g_failStep = 0;
// Counts statements from 1 within the step, because Step::run raises its counter before comparing.
// The initial 0 therefore matches no statement and simulates nothing.
int g_failAt = 0;
// Highest step the loop in AtualizarBanco may run. The default sets no extra limit; a lower value
// leaves a file at an earlier version for a test.
int g_lastStep = VersaoAtualBanco;
// Indexed by step number, with entry 0 standing for the version read. It is empty until
// AtualizarBanco sizes it, so the writers compare their index with size() first.
QList<int> g_counts;

// ---------------------------------------------------------------------------------------------
// Seed rows

struct PesoIdealRow {
    // Heights are text with a decimal point because money() turns them into exact Currency values
    // without passing through floating point. ini and fim become AlturaIni and AlturaFim.
    const char *altura, *ini, *fim;
    // Lowest and highest weight in whole kilograms for the frames G, M and P. Step 2 turns one
    // such row into three table rows, one per frame.
    int g1, g2, m1, m2, p1, p2;
};

// Women ('M'): frames G, M, P.
const PesoIdealRow kPesoMulher[] = {
    {"1.47", "1.40", "1.48", 47, 54, 44, 49, 42, 45}, {"1.50", "1.49", "1.51", 48, 56, 45, 50, 43, 46},
    {"1.52", "1.52", "1.53", 50, 58, 46, 51, 44, 47}, {"1.55", "1.54", "1.56", 51, 59, 47, 53, 45, 49},
    {"1.57", "1.57", "1.58", 52, 60, 49, 54, 46, 50}, {"1.60", "1.59", "1.61", 54, 61, 50, 56, 48, 51},
    {"1.62", "1.62", "1.63", 55, 63, 51, 57, 49, 53}, {"1.65", "1.64", "1.66", 57, 65, 53, 59, 51, 54},
    {"1.68", "1.67", "1.69", 58, 66, 55, 61, 52, 56}, {"1.70", "1.70", "1.71", 60, 68, 56, 63, 54, 58},
    {"1.73", "1.72", "1.74", 62, 70, 58, 65, 56, 60}, {"1.75", "1.75", "1.76", 64, 72, 60, 67, 57, 61},
    {"1.78", "1.77", "1.79", 66, 74, 62, 69, 59, 64}, {"1.80", "1.80", "1.82", 67, 76, 64, 71, 61, 66},
    {"1.83", "1.83", "2.00", 70, 79, 66, 72, 63, 67},
};

// Men ('H'): frames G, M, P as first shipped.
const PesoIdealRow kPesoHomem[] = {
    {"1.57", "1.50", "1.58", 54, 59, 54, 59, 51, 55}, {"1.60", "1.59", "1.61", 55, 60, 55, 60, 52, 56},
    {"1.62", "1.62", "1.63", 56, 62, 56, 62, 54, 57}, {"1.65", "1.64", "1.66", 58, 63, 58, 63, 55, 59},
    {"1.68", "1.67", "1.68", 59, 65, 59, 65, 56, 60}, {"1.70", "1.69", "1.71", 61, 67, 61, 67, 58, 62},
    {"1.73", "1.72", "1.74", 63, 69, 63, 69, 60, 64}, {"1.75", "1.75", "1.76", 65, 71, 65, 71, 62, 66},
    {"1.78", "1.77", "1.79", 66, 73, 66, 73, 64, 68}, {"1.80", "1.80", "1.81", 68, 75, 68, 75, 66, 70},
    {"1.83", "1.82", "1.83", 70, 77, 70, 77, 67, 72}, {"1.85", "1.84", "1.86", 72, 80, 72, 80, 69, 74},
    {"1.88", "1.87", "1.89", 74, 82, 74, 82, 71, 76}, {"1.90", "1.90", "1.91", 76, 84, 76, 84, 73, 78},
    {"1.93", "1.92", "2.00", 78, 86, 78, 86, 75, 80},
};

// The large male frame that replaced the first one (1.90 m holds 88 to 91 kg as shipped).
const int kPesoHomemGNovo[][2] = {
    {57, 64}, {59, 66}, {60, 67}, {61, 69}, {63, 71}, {65, 73}, {67, 75}, {69, 77},
    {71, 79}, {72, 81}, {75, 84}, {76, 86}, {79, 88}, {88, 91}, {83, 93},
};

// The position plus one becomes COD_GRU in step 3, and kHistorico refers to these numbers.
// Inserting or moving a name here would shift the groups of the entries that follow.
const char *const kGrupoHis[] = {
    "Moradia", "Alimentação", "Apresentação Pessoal", "Transporte", "Educação", "Lazer",
    "Saúde", "Presente", "Doação", "Financeiros", "Outras Receitas",
};

struct HistoricoRow {
    // COD_GRU of the group, so 1 is the first name in kGrupoHis and 11 the last. The row must
    // exist before step 4 inserts, since the column is a foreign key.
    int grupo;
    const char *desc;
};

// COD_HIS is the position plus one, independent of the group: the nine entries of group 1 take 1
// to 9, and the first entry of group 2 takes 10.
const HistoricoRow kHistorico[] = {
    {1, "Aluguel ou Prestação"}, {1, "Condomínio"}, {1, "Seguro"}, {1, "Água"}, {1, "Luz"},
    {1, "Telefone"}, {1, "Gás"}, {1, "Empregada / Prest. De Serviço"},
    {1, "Reforma / Pintura / Manutenção / ETC"},
    {2, "Supermercado - Mat. De Limpeza"}, {2, "Supermercado - Alimentação"},
    {2, "Padaria / Lanches"}, {2, "Nutrição Interna QVT"}, {2, "Nutrição Externa QVT"},
    {3, "Roupas"}, {3, "Calçados"}, {3, "Cabeleireiro / Manicuri / Estética"},
    {4, "Combustível"}, {4, "Mecânica"}, {4, "Revisões"}, {4, "Passagens"}, {4, "Taxis"},
    {4, "IPVA / Seg. Obrig."}, {4, "Seguros"},
    {5, "Mensalidades"}, {5, "Cursos"},
    {6, "Viagens"}, {6, "Filmes"}, {6, "Livros"}, {6, "Restaurantes / Bares"},
    {6, "Diversão - 'Bailes, Festas, Etc'"},
    {7, "Plano de Saúde"}, {7, "Consultas"}, {7, "Medicamentos"}, {7, "Hospitais"},
    {7, "Exames"}, {7, "Dentista"},
    {8, "Para sí"}, {8, "Para os Outros"},
    {9, "Dízimo"}, {9, "Doações "},
    {10, "Desp. Bancárias"}, {10, "Juros / Encargos"},
    {11, "Sistema Mensal"}, {11, "Treinamentos Corporativos"}, {11, "Transporte / Locomoção "},
    {11, "Despesas de Viagem (Tour)"}, {11, "Telefone Fixo"}, {11, "Celular"},
    {11, "Computador / Internet"}, {11, "Material de Apoio (Ferramentas de Trabalho)"},
    {11, "Desp. Administrativa (Xerox, Livraria, Correio)"}, {11, "Confraternizações"},
    {11, "Divulgação"},
};

// Each row holds Kgi, Kgf, MesesPerder and MesesManter in that order; ORDEM is added from the
// position. The first row is stored as ORDEM 1, Kgi 1, Kgf 4, MesesPerder 1, MesesManter 2.
const int kPdoUso[][4] = {
    {1, 4, 1, 2}, {5, 7, 2, 3}, {8, 12, 3, 3}, {13, 16, 4, 4}, {17, 22, 5, 5}, {23, 28, 6, 6},
    {29, 34, 7, 7}, {35, 40, 8, 8}, {41, 59, 9, 9}, {51, 63, 10, 10}, {64, 78, 11, 11},
    {78, 90, 12, 12},
};

struct ImcRow {
    int ini, fim;
    const char *desc;
};

// Neighbouring bands share their limit: 25 ends Ordem 4 and also starts Ordem 5. A lookup that
// includes both ends can therefore match two rows for such a value.
const ImcRow kImc[] = {
    {0, 10, "Desnutrição III"}, {10, 15, "Desnutrição II"}, {15, 20, "Desnutrição I"},
    {20, 25, "Nível de Saúde"}, {25, 30, "Sobrepeso"}, {30, 35, "Obesidade I"},
    {35, 100, "Obesidade II"},
};

struct DiaRow {
    int dia;
    // Stays nullptr in kPostaisNutricaoInterna, whose rows update only NomePostal and leave the
    // stored description alone.
    const char *desc;
    const char *postal; // nullptr: none
};

// Inserted by step 20 as new rows with cod_tpr 2. The nullptr postal of day 1 is stored as NULL,
// not as an empty text.
const DiaRow kDiasNutricaoExterna[] = {
    {1, "Você usou os produtos? Qual a sensação?", nullptr},
    {7, "Você está gostando dos produtos?", "20, 30, 40, 50 ... Não importa qual é a sua idade."},
    {30, "Como esta o estoque de produtos?", "Cada ruga conta uma história."},
    {60, "Algum dos seus produtos esta no fim?", "Qual é a sua velocidade de envelhecimento?"},
    {90, "Postal NE 4", "Bem-estar. Isso tudo que eu preciso."},
    {120, "Postal NE 5", "Qual é a sua forma?"},
    {150, "Postal NE 6", "Como vai a saúde da sua pele?"},
    {180, "Postal NE 7", "Será que eles pensam que o meu estômago é um lixo?"},
};

// Applied by step 20 as updates of rows with cod_tpr 1, matched by day. A day that the table does
// not hold changes nothing.
const DiaRow kPostaisNutricaoInterna[] = {
    {28, nullptr, "Qual é a sua forma?"},
    {60, nullptr, "Bem-estar. Isso tudo que eu preciso"},
    {90, nullptr, "Qual é a sua velocidade de envelhecimento?"},
    {120, nullptr, "Como vai a saúde da sua pele"},
};

struct EstadoRow {
    const char *nome, *uf;
};

// cod_est is the position plus one, and step 26 relies on it: its value 21 is Rio Grande do Sul.
// Keep the order, or the default state changes with it.
const EstadoRow kEstados[] = {
    {"Acre", "AC"}, {"Alagoas", "AL"}, {"Amapá", "AP"}, {"Amazonas", "AM"}, {"Bahia", "BA"},
    {"Ceará", "CE"}, {"Distrito Federal", "DF"}, {"Espírito Santo", "ES"}, {"Goias", "GO"},
    {"Maranhão", "MA"}, {"Mato Grosso", "MT"}, {"Mato Grosso do Sul", "MS"},
    {"Minas Gerais", "MG"}, {"Pará", "PA"}, {"Paraíba", "PB"}, {"Paraná", "PR"},
    {"Pernambuco", "PE"}, {"Piauí", "PI"}, {"Rio de Janeiro", "RJ"},
    {"Rio Grande do Norte", "RN"}, {"Rio Grande do Sul", "RS"}, {"Rondônia", "RO"},
    {"Roraima", "RR"}, {"Santa Catarina", "SC"}, {"São Paulo", "SP"}, {"Sergipe", "SE"},
    {"Tocantins", "TO"},
};

struct TipoVendaRow {
    int cod;
    // campo names a price column, spelled as in kPrecoColunas; it is stored as text in campo_tpv.
    const char *desc, *campo;
};

const TipoVendaRow kTiposVenda[] = {
    {5, "Consultor Sénior (30%)", "V30"}, {6, "Consultor Sénior (35%)", "V35"},
    {7, "Consultor Sénior (38%)", "V38"}, {8, "Consultor Sénior (40%)", "V40"},
    {9, "Consultor Sénior (41%)", "V41"},
};

// One list drives three places: the columns of Precos in step 27, the SELECT and the UPDATE in
// AtualizarPrecosProdutos. Venda must stay first, because index 0 is the one price that is not cut
// to cents. The lower-case v50 works because SQLite compares column names without case.
const char *const kPrecoColunas[] = {"Venda", "V25", "V30", "V35", "V38", "V40", "V41", "V42", "v50"};

// Currency markers in the stored table definitions: a rebuilt column that became Currency is
// told apart from an Integer one by them (the declared SQLite type is INTEGER for both).
const QString kCurrency = QStringLiteral(" /* Currency */");
// Appended to the foreign keys created here, so a changed or deleted parent row takes its children
// along. Deleting a Cliente row, for example, also deletes its Acompanhamento, DOC, QuorvaCash and
// Fotos rows.
const QString kCascade = QStringLiteral(" ON UPDATE CASCADE ON DELETE CASCADE");

// Swaps the point for the comma that Currency::parse is given here, so 1.47 is parsed as 1,47 and
// stored in ten-thousandths as 14700. The parse result is dereferenced unchecked, so the text must
// be a valid number, as the constants above are.
QVariant money(const char *units)
{
    return Currency::parse(QString::fromLatin1(units).replace(QLatin1Char('.'), QLatin1Char(',')))
        ->toVariant();
}

// Takes whole kilograms and applies the Currency scale: 47 is stored as 470000, the same unit as
// the other Currency columns.
QVariant kg(int units) { return Currency::fromUnits(units).toVariant(); }

QString u(const char *text) { return QString::fromUtf8(text); }

// ---------------------------------------------------------------------------------------------
// Running one step

// "Already there" or "not there": what a guarded main statement may fail with. Read-only,
// locked, busy, full or damaged files are real failures and stop the start.
bool isSchemaFailure(const DbError &e) { return (e.code & 0xff) == SQLITE_ERROR; }

// Gives conditions found by the helpers themselves, such as a missing constraint, the code SQLite
// uses for a missing table or a duplicate column. guard() then treats both kinds alike.
DbError schemaFailure(const QString &message)
{
    DbError e(message);
    e.code = SQLITE_ERROR;
    return e;
}

// Signals that the main statements did not apply. It is not a DbError, so handlers for database
// errors do not catch it, and it unwinds inTransaction before the commit.
struct GuardFailed {};

// Statement runner for one step: it counts what goes through run() and offers the schema changes
// that SQLite's ALTER TABLE cannot do directly. It opens no outer transaction itself; the caller
// must have one open, so that a failure undoes the step as a whole.
class Step {
public:
    explicit Step(int number) : m_number(number) {}

    QSqlQuery run(const QString &sql, const QVariantList &params = {})
    {
        // The count rises before the statement executes, so a simulated failure at n leaves
        // statements 1 to n-1 done and n not started. Work that calls platform::exec directly,
        // such as the price copy, is not counted.
        ++m_count;
        if (m_number < g_counts.size())
            g_counts[m_number] = m_count;
        if (g_failStep == m_number && g_failAt == m_count) {
            // The code is an I/O error on purpose: guard() passes it on instead of taking it for
            // "already there", so a test sees the same path as a real disk failure.
            DbError e(QStringLiteral("disk I/O error (simulada)"), sql);
            e.code = SQLITE_IOERR;
            throw e;
        }
        return platform::exec(sql, params);
    }

    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = run(sql, params);
        // Without a row the result is an invalid QVariant, which tableSql and step29 test with
        // isValid() to tell "not found" from a stored value.
        return q.next() ? q.value(0) : QVariant();
    }

    // An UPDATE, so it needs both the column from step 1 and an existing CONFIG row; with no row
    // it changes nothing and the version keeps reading as 0.
    void writeVersion(int n) { run(QStringLiteral("UPDATE CONFIG SET Atualizacao = %1").arg(n)); }

    // Runs the main statement(s) in a savepoint; false when they failed because the change is
    // already there (nothing of them stays). Any other failure propagates.
    bool guard(const std::function<void()> &main)
    {
        // Nested in the step's transaction. Without the commit below, leaving this function undoes
        // what main() did, including columns added before the statement that failed.
        platform::Transaction sp;
        try {
            main();
        } catch (const DbError &e) {
            // Only the low byte of the code counts, since SQLite puts extended detail above it. A
            // read error of 266 reduces to 10, an I/O error, and is rethrown; a duplicate column
            // or an existing table gives 1 and means the change is not needed.
            if (!isSchemaFailure(e))
                throw;
            return false;
        }
        sp.commit();
        return true;
    }

    // Returns the CREATE TABLE text as SQLite stores it, comments included; that is how the
    // Currency markers survive and can be found again. A missing table counts as a schema failure.
    QString tableSql(const QString &table)
    {
        const QVariant v = value(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' "
                                                "AND name = ? COLLATE NOCASE"),
                                 {table});
        if (!v.isValid())
            throw schemaFailure(QStringLiteral("no such table: %1").arg(table));
        return v.toString();
    }

    bool hasPrimaryKey(const QString &table)
    {
        return value(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE pk > 0"), {table}).toInt() > 0;
    }

    void dropIndex(const QString &index, const QString &table)
    {
        // Jet drops an index of the named table only.
        if (value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? "
                                 "COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE"),
                  {index, table}).toInt() == 0)
            throw schemaFailure(QStringLiteral("no such index: %1 ON %2").arg(index, table));
        run(QStringLiteral("DROP INDEX \"%1\"").arg(index));
    }

    // Rebuilds `table` with the definition `newSql` (its CREATE TABLE text, under the table's own
    // name): new table, copy, drop, rename, its indexes and triggers again, then the foreign keys
    // of the table and of the tables that refer to it are checked. `copy` gives the expression
    // that fills each column (default: the column itself). Foreign-key enforcement must be off.
    void rebuild(const QString &table, QString newSql,
                 const std::function<QString(const QString &)> &copy = {})
    {
        // Accepts a bare, bracketed or quoted name. The quoted form matters for a second rebuild,
        // because SQLite writes the name in quotes after a rename; Acompanhamento can be rebuilt
        // by steps 35, 38 and 39 in turn.
        static const QRegularExpression head(
            QStringLiteral(R"(^\s*CREATE\s+TABLE\s+("[^"]+"|\[[^\]]+\]|\w+))"),
            QRegularExpression::CaseInsensitiveOption);
        const QString temp = QStringLiteral("new_") + table;
        newSql.replace(head, QStringLiteral("CREATE TABLE \"%1\"").arg(temp));

        // The two lists run in parallel: a target column and the expression that fills it. Columns
        // are copied by name, so the new definition must keep each column of the old one, though
        // their order may differ.
        QStringList columns, exprs;
        {
            QSqlQuery q = run(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
            while (q.next()) {
                const QString c = q.value(0).toString();
                columns << QStringLiteral("\"%1\"").arg(c);
                exprs << (copy ? copy(c) : QString()) ;
                // An empty expression means a plain copy, so a caller only has to answer for the
                // columns it converts.
                if (exprs.last().isEmpty())
                    exprs.last() = columns.last();
            }
        }
        // Read before the DROP, which removes the table's indexes and triggers with it. Entries
        // without sql are the automatic indexes behind PRIMARY KEY and UNIQUE; the new definition
        // creates those again.
        QStringList extras; // indexes and triggers of the table
        {
            QSqlQuery q = run(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                             "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                              {table});
            while (q.next())
                extras << q.value(0).toString();
        }
        run(newSql);
        run(QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%4\"")
                .arg(temp, columns.join(QStringLiteral(", ")), exprs.join(QStringLiteral(", ")), table));
        // With enforcement on, SQLite would first delete the rows of the old table, and ON DELETE
        // CASCADE would empty the tables that refer to it. For Cliente in step 36 that would take
        // the Acompanhamento rows, among others.
        run(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        // The new table is renamed into place, not the old one out of the way: renaming the old
        // one would make SQLite rewrite the references in other tables to follow it.
        run(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, table));
        for (const QString &sql : std::as_const(extras))
            run(sql);

        QStringList checked{table};
        {
            // Joins each table with its foreign keys to find those that point at the rebuilt one.
            // A table with several such keys appears more than once, hence the removal of
            // duplicates below.
            QSqlQuery q = run(QStringLiteral("SELECT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                                             "WHERE m.type = 'table' AND f.\"table\" = ? COLLATE NOCASE"),
                              {table});
            while (q.next())
                checked << q.value(0).toString();
        }
        checked.removeDuplicates();
        for (const QString &t : std::as_const(checked)) {
            // The check returns one row per broken reference. This replaces the enforcement that
            // was off during the copy, and runs before the commit so the rebuild can still be
            // undone.
            if (value(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check(?)"), {t}).toInt() > 0) {
                DbError e(QStringLiteral("FOREIGN KEY constraint failed: %1").arg(t));
                // A constraint code is not a schema failure, so guard() rethrows it and the start
                // stops instead of skipping the step.
                e.code = SQLITE_CONSTRAINT;
                throw e;
            }
        }
    }

    // Jet's ALTER COLUMN c MONEY on an Integer column: rebuilt with the values in ten-thousandths.
    // A column that is already Currency is left as it is (the statement succeeds); a missing
    // column fails the statement.
    void alterColumnToCurrency(const QString &table, const QString &column)
    {
        QString sql = tableSql(table);
        // The lookbehind stops a match inside a longer name, and the required space after the name
        // keeps Peso from matching PesoAtual. Group 1 is the name as written, group 2 the marker
        // if present.
        const QRegularExpression def(
            QStringLiteral(R"((?<![\w"])(%1|"%1")\s+INTEGER\b(\s*/\*\s*Currency\s*\*/)?)")
                .arg(QRegularExpression::escape(column)),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = def.match(sql);
        if (!m.hasMatch())
            throw schemaFailure(QStringLiteral("no such column: %1.%2").arg(table, column));
        // With the marker present the values are already scaled; multiplying them again would make
        // them ten thousand times too large.
        if (m.capturedLength(2) > 0)
            return;
        sql.replace(m.capturedStart(0), m.capturedLength(0), m.captured(1) + QStringLiteral(" INTEGER") + kCurrency);
        // Only the converted column gets an expression: a weight of 72 becomes 72 * 10000 =
        // 720000, and NULL stays NULL. For the other columns the empty string asks for a plain
        // copy.
        rebuild(table, sql, [&](const QString &c) {
            return c.compare(column, Qt::CaseInsensitive) == 0
                ? QStringLiteral("\"%1\" * %2").arg(c).arg(Currency::Scale)
                : QString();
        });
    }

    // ALTER TABLE t DROP CONSTRAINT name: fails when the table has no such constraint.
    void dropConstraint(const QString &table, const QString &name)
    {
        QString sql = tableSql(table);
        // Matches from the comma in front of CONSTRAINT to the end of the clause, so removing it
        // leaves a valid column list. Space and comments may stand between the comma and the word,
        // the name may be quoted, and parentheses may nest one level. A constraint with no comma
        // before it is not found.
        const QRegularExpression constraint(
            QStringLiteral(R"(,(?:\s|--[^\n]*\n|/\*.*?\*/)*CONSTRAINT\s+("?)%1\1\s+(?:PRIMARY\s+KEY|UNIQUE|CHECK|FOREIGN\s+KEY)\s*\((?:[^()]|\([^()]*\))*\)(?:\s*REFERENCES\s+\S+\s*\([^)]*\)(?:\s+ON\s+\w+\s+\w+)*)?)")
                .arg(QRegularExpression::escape(name)),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = constraint.match(sql);
        if (!m.hasMatch())
            throw schemaFailure(QStringLiteral("no such constraint: %1 on %2").arg(name, table));
        sql.remove(m.capturedStart(0), m.capturedLength(0));
        rebuild(table, sql);
    }

    // ALTER TABLE t ADD CONSTRAINT name PRIMARY KEY (columns): fails when the table has one.
    void addPrimaryKey(const QString &table, const QString &name, const QString &columns)
    {
        QString sql = tableSql(table);
        // Checked here because SQLite accepts just one primary key per table; the schema failure
        // lets step 39 be skipped when the key already exists.
        if (hasPrimaryKey(table))
            throw schemaFailure(QStringLiteral("table %1 already has a primary key").arg(table));
        // The last parenthesis closes the column list, so the key lands after the columns and
        // options such as STRICT stay behind it. Rows that repeat a key value make the copy in
        // rebuild fail with a constraint error, which stops the start.
        const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
        sql.insert(close, QStringLiteral(",\n    CONSTRAINT %1 PRIMARY KEY (%2)\n").arg(name, columns));
        rebuild(table, sql);
    }

    void openConfig()
    {
        if (!DMQ)
            throw DbError(QStringLiteral("O módulo de dados não foi criado."));
        // The price copy takes the state from QrConfig without opening it, so this must run first.
        // A query that is already open is kept and not read again.
        if (!DMQ->QrConfig.isOpen())
            DMQ->QrConfig.open();
    }

private:
    int m_number;
    int m_count = 0;
};

// A step in its own transaction: committed whole or not at all.
void inTransaction(bool foreignKeysOff, const std::function<void()> &body)
{
    // Declared before the transaction because SQLite ignores a change of foreign_keys while one is
    // open. Destruction runs in reverse, so enforcement comes back only after the commit or
    // rollback.
    std::optional<platform::ForeignKeysOff> off;
    if (foreignKeysOff)
        off.emplace();
    platform::Transaction t;
    body();
    t.commit();
}

// The common form: guarded main statement(s), the rest, the version write.
void simpleStep(int n, const std::function<void(Step &)> &main,
                const std::function<void(Step &)> &rest = {}, bool foreignKeysOff = false)
{
    inTransaction(foreignKeysOff, [&] {
        Step s(n);
        // Throwing keeps the version write and the outer commit from running, so the stored
        // version still shows the number before this step.
        if (!s.guard([&] { main(s); }))
            throw GuardFailed{}; // the whole step rolls back, silently
        // Runs outside the guard, so even a missing table or constraint here stops the start,
        // where the same error in main would only skip the step.
        if (rest)
            rest(s);
        // In the same transaction as the changes, so the stored number cannot claim a step whose
        // work was lost.
        s.writeVersion(n);
    });
}

void runSimple(int n, const std::function<void(Step &)> &main, const std::function<void(Step &)> &rest = {},
               bool foreignKeysOff = false)
{
    // Only the skip signal ends here, after the transaction is undone and foreign keys are
    // restored. A DbError passes through to the caller of AtualizarBanco.
    try {
        simpleStep(n, main, rest, foreignKeysOff);
    } catch (const GuardFailed &) {
    }
}

// The guarded tail that the product steps share: the configuration row, then the prices.
void configAndPrices(Step &s, bool prices)
{
    // This tail runs inside main, so a schema failure in the price copy also undoes the columns
    // that the same step has just added.
    s.openConfig();
    if (prices)
        AtualizarPrecosProdutos();
}

void addColumns(Step &s, const QString &table, const QStringList &defs)
{
    // Stops at the first column that fails. Under the guard the set is all or nothing: if the
    // third exists already, the first two are removed again.
    for (const QString &d : defs)
        s.run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, d));
}

// ---------------------------------------------------------------------------------------------
// The steps

void step1()
{
    // The column must exist before any version can be written. On a file without it LerVersaoBanco
    // answers 0, which is what brings control here.
    runSimple(1, [](Step &s) { s.run(QStringLiteral("ALTER TABLE CONFIG ADD COLUMN Atualizacao INTEGER")); });
}

void step2()
{
    runSimple(
        2,
        [](Step &s) {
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
        [](Step &s) {
            // One row per height, frame and sex. Step 40 depends on this key and deletes the old
            // rows before it inserts new ones with the same values.
            s.run(QStringLiteral("CREATE UNIQUE INDEX ChavePesoIdeal ON PesoIdeal (Altura, Tipo, Sexo)"));
            const QString ins = QStringLiteral("INSERT INTO PesoIdeal (Altura, Tipo, Sexo, AlturaIni, AlturaFim, "
                                               "PesoIni, PesoFim) VALUES (?, ?, ?, ?, ?, ?, ?)");
            // The arrays decay to pointers inside the pairs and lose their length, so the loop
            // uses a fixed 15 and both tables must keep that many rows. 15 heights, 3 frames and 2
            // sexes give 90 inserts; with table, index and version write the step counts 93
            // statements.
            for (const auto &[rows, sexo] : {std::pair{kPesoMulher, "M"}, std::pair{kPesoHomem, "H"}}) {
                for (int i = 0; i < 15; ++i) {
                    const PesoIdealRow &r = rows[i];
                    const QVariant a = money(r.altura), ai = money(r.ini), af = money(r.fim);
                    const QString sx = QLatin1String(sexo);
                    s.run(ins, {a, QStringLiteral("G"), sx, ai, af, kg(r.g1), kg(r.g2)});
                    s.run(ins, {a, QStringLiteral("M"), sx, ai, af, kg(r.m1), kg(r.m2)});
                    s.run(ins, {a, QStringLiteral("P"), sx, ai, af, kg(r.p1), kg(r.p2)});
                }
            }
        });
}

void step3()
{
    runSimple(
        3,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE GrupoHis (COD_GRU INTEGER NOT NULL PRIMARY KEY, DESC_GRU TEXT) STRICT"));
        },
        [](Step &s) {
            int n = 0;
            for (const char *g : kGrupoHis)
                s.run(QStringLiteral("INSERT INTO GrupoHis (COD_GRU, DESC_GRU) VALUES (?, ?)"), {++n, u(g)});
        });
}

void step4()
{
    runSimple(
        4,
        [](Step &s) {
            // Needs GrupoHis from step 3, both as the parent table and for the rows that the
            // inserts below refer to.
            s.run(QStringLiteral("CREATE TABLE Historico (\n"
                                 "    COD_HIS INTEGER NOT NULL PRIMARY KEY,\n"
                                 "    COD_GRU INTEGER,\n"
                                 "    DESC_HIS TEXT,\n"
                                 "    CONSTRAINT FKGrupo FOREIGN KEY (COD_GRU) REFERENCES GrupoHis (COD_GRU)%1\n"
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) {
            s.run(QStringLiteral("CREATE INDEX IxHistoricoGrupo ON Historico (COD_GRU)"));
            int n = 0;
            for (const HistoricoRow &h : kHistorico)
                s.run(QStringLiteral("INSERT INTO Historico (COD_HIS, COD_GRU, DESC_HIS) VALUES (?, ?, ?)"),
                      {++n, h.grupo, u(h.desc)});
        });
}

void step5()
{
    runSimple(
        5,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE Origem (COD_ORI INTEGER NOT NULL PRIMARY KEY, DESC_ORI TEXT) STRICT"));
        },
        [](Step &s) {
            s.run(QStringLiteral("INSERT INTO Origem (COD_ORI, DESC_ORI) VALUES (?, ?)"), {1, u("Negócio")});
            s.run(QStringLiteral("INSERT INTO Origem (COD_ORI, DESC_ORI) VALUES (?, ?)"), {2, u("Particular")});
        });
}

void step6()
{
    runSimple(
        6,
        [](Step &s) {
            // The single arg() fills both %1 places, since QString replaces each occurrence of the
            // lowest marker. Deleting a GrupoHis row thus cascades through Historico down to the
            // entries here.
            s.run(QStringLiteral("CREATE TABLE AdmFinanceira (\n"
                                 "    id_adm INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                 "    COD_ORI INTEGER,\n"
                                 "    cod_his INTEGER,\n"
                                 "    data TEXT,\n"
                                 "    Valor INTEGER /* Currency */,\n"
                                 "    CONSTRAINT FKOrigem FOREIGN KEY (COD_ORI) REFERENCES Origem (COD_ORI)%1,\n"
                                 "    CONSTRAINT FKHistorico FOREIGN KEY (COD_HIS) REFERENCES Historico (COD_HIS)%1\n"
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) {
            s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraOrigem ON AdmFinanceira (COD_ORI)"));
            s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraHistorico ON AdmFinanceira (cod_his)"));
            s.run(QStringLiteral("CREATE INDEX IxAdmFinanceiraData ON AdmFinanceira (data)"));
        });
}

void step7()
{
    runSimple(
        7,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE PdoUso (ORDEM INTEGER NOT NULL PRIMARY KEY, Kgi INTEGER, Kgf INTEGER, "
                                 "MesesPerder INTEGER, MesesManter INTEGER) STRICT"));
        },
        [](Step &s) {
            int n = 0;
            for (const auto &r : kPdoUso)
                s.run(QStringLiteral("INSERT INTO PdoUso (ORDEM, Kgi, Kgf, MesesPerder, MesesManter) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {++n, r[0], r[1], r[2], r[3]});
        });
}

void step8()
{
    runSimple(8, [](Step &s) {
        // Weights are whole kilograms here while Altura is Currency from the start. Step 36 later
        // converts PesoAtual; PesoDesejado stays a plain integer.
        addColumns(s, QStringLiteral("Cliente"),
                   {QStringLiteral("PesoAtual INTEGER"), QStringLiteral("PesoDesejado INTEGER"),
                    QStringLiteral("MesesEliminar INTEGER"), QStringLiteral("MesesManter INTEGER"),
                    QStringLiteral("Altura INTEGER") + kCurrency, QStringLiteral("Sexo TEXT"),
                    QStringLiteral("TipoCorpo TEXT")});
    });
}

void step9()
{
    runSimple(
        9,
        [](Step &s) {
            // Peso is a plain integer at this point and gets the Currency marker in step 35. The
            // key is only an index made below, which step 37 drops and step 39 replaces with a
            // real primary key.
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
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) {
            s.run(QStringLiteral("CREATE UNIQUE INDEX ChaveAcompanhamento1 ON Acompanhamento (DATA, COD_CLI)"));
            s.run(QStringLiteral("CREATE INDEX IxAcompanhamentoCli ON Acompanhamento (cod_cli)"));
        });
}

// Step 11 is two units. The first, dropping the unused delivery table, writes 10: it runs as
// "step 10" (below version 10); a file at version 10 has no such table, so the outcome is the
// same as trying again.
void step10()
{
    runSimple(10, [](Step &s) { s.run(QStringLiteral("DROP TABLE Entrega")); });
}

void step11()
{
    runSimple(
        11,
        [](Step &s) {
            addColumns(s, QStringLiteral("DVENDA"),
                       {QStringLiteral("DtVenda TEXT"), QStringLiteral("DtPrevisao TEXT"),
                        QStringLiteral("DtEntrega TEXT")});
        },
        [](Step &s) {
            // Existing lines get the sale's date in all three columns; lines without a matching
            // sale keep NULL. This comes before the new unique index, which includes DtPrevisao.
            s.run(QStringLiteral("UPDATE DVENDA SET DtVenda = v.data, DtPrevisao = v.data, DtEntrega = v.data "
                                 "FROM Venda AS v WHERE v.id_ven = DVENDA.ID_VEN"));
            // The old index has to go before the same product can appear in one sale under several
            // planned dates. Outside the guard, a missing index stops the start.
            s.dropIndex(QStringLiteral("PrimaryKey"), QStringLiteral("DVENDA"));
            s.run(QStringLiteral("CREATE UNIQUE INDEX ChaveDVenda ON DVENDA (ID_VEN, COD_PRO, DtPrevisao)"));
            // Deliveries and their reminders select undelivered lines by planned date.
            s.run(QStringLiteral("CREATE INDEX IxDVendaEntrega ON DVENDA (DtEntrega, DtPrevisao)"));
        });
}

void step12()
{
    runSimple(
        12,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE IMC (Ordem INTEGER NOT NULL PRIMARY KEY, IMCIni INTEGER, "
                                 "IMCFim INTEGER, DescIMC TEXT) STRICT"));
        },
        [](Step &s) {
            int n = 0;
            for (const ImcRow &r : kImc)
                s.run(QStringLiteral("INSERT INTO IMC (Ordem, IMCIni, IMCFim, DescIMC) VALUES (?, ?, ?, ?)"),
                      {++n, r.ini, r.fim, u(r.desc)});
        });
}

void step13()
{
    runSimple(
        13,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE Cidade (cod_cid INTEGER NOT NULL PRIMARY KEY, Nome_cid TEXT) STRICT"));
        },
        [](Step &s) {
            // Row 0 is what step 14 assigns to existing INDICACAO rows, so it must be there before
            // that update.
            s.run(QStringLiteral("INSERT INTO Cidade (cod_cid, Nome_cid) VALUES (?, ?)"), {0, QStringLiteral(" ")});
        });
}

void step14()
{
    runSimple(
        14,
        [](Step &s) {
            // With foreign keys on, SQLite only accepts an added REFERENCES column whose default
            // is NULL. That is why the value 0 is set by an UPDATE afterwards and not by a
            // DEFAULT.
            addColumns(s, QStringLiteral("INDICACAO"),
                       {QStringLiteral("cod_cid INTEGER CONSTRAINT FKCidade REFERENCES Cidade (cod_cid)") + kCascade,
                        QStringLiteral("Endereco TEXT"), QStringLiteral("Celular TEXT")});
        },
        [](Step &s) {
            s.run(QStringLiteral("UPDATE INDICACAO SET cod_cid = 0 WHERE cod_cid IS NULL"));
            s.run(QStringLiteral("CREATE INDEX IxIndicacaoCidade ON INDICACAO (cod_cid)"));
        });
}

void step15()
{
    runSimple(
        15,
        [](Step &s) {
            // TextoOri gets a case-folded companion column and an index in step 41.
            s.run(QStringLiteral("CREATE TABLE Traducao (id_Tra INTEGER PRIMARY KEY AUTOINCREMENT, cod_lin INTEGER, "
                                 "TextoOri TEXT, TextoTra TEXT) STRICT"));
        });
}

void step16()
{
    runSimple(
        16,
        [](Step &s) { s.run(QStringLiteral("CREATE TABLE OBSDOC (COD_TPC INTEGER NOT NULL PRIMARY KEY, TEXTO TEXT) STRICT")); },
        [](Step &s) {
            s.run(QStringLiteral("INSERT INTO OBSDOC (COD_TPC, TEXTO) VALUES (?, ?)"), {1, QStringLiteral(" ")});
        });
}

void step17()
{
    runSimple(
        17,
        [](Step &s) {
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
        });
}

void step18()
{
    runSimple(
        18,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE DOC (\n"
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
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) {
            s.run(QStringLiteral("CREATE INDEX IxDOCCliente ON DOC (COD_CLI)"));
            s.run(QStringLiteral("CREATE INDEX IxDOCConta ON DOC (COD_CON)"));
            s.run(QStringLiteral("CREATE INDEX IxDOCVencimento ON DOC (DT_DOC)"));
        });
}

void step19()
{
    runSimple(19, [](Step &s) {
        addColumns(s, QStringLiteral("Cliente"),
                   {QStringLiteral("cep TEXT"), QStringLiteral("bairro TEXT"), QStringLiteral("uf TEXT")});
    });
}

void step20()
{
    runSimple(
        20,
        [](Step &s) {
            addColumns(s, QStringLiteral("DiaLigacao"),
                       {QStringLiteral("cod_tpr INTEGER"), QStringLiteral("NomePostal TEXT"),
                        QStringLiteral("EndPostal TEXT")});
        },
        [](Step &s) {
            // The key has to change before the inserts, so that one day can hold a row for each
            // cod_tpr. The old key goes first, then cod_tpr is filled so that no NULL enters the
            // new key, then the wider key is added. Both key changes rebuild the table, hence the
            // true at the end of this call, which switches foreign keys off.
            s.dropConstraint(QStringLiteral("DiaLigacao"), QStringLiteral("PrimaryKey"));
            s.run(QStringLiteral("UPDATE DiaLigacao SET cod_tpr = 1"));
            s.addPrimaryKey(QStringLiteral("DiaLigacao"), QStringLiteral("PrimaryKeyNova"), QStringLiteral("dia, cod_tpr"));
            for (const DiaRow &d : kDiasNutricaoExterna)
                s.run(QStringLiteral("INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia, NomePostal) VALUES (?, ?, ?, ?)"),
                      {d.dia, 2, u(d.desc), d.postal ? QVariant(u(d.postal)) : QVariant()});
            for (const DiaRow &d : kPostaisNutricaoInterna)
                s.run(QStringLiteral("UPDATE DiaLigacao SET NomePostal = ? WHERE dia = ? AND cod_tpr = 1"),
                      {u(d.postal), d.dia});
            s.run(QStringLiteral("INSERT INTO DiaLigacao (dia, cod_tpr, desc_dia, NomePostal) VALUES (?, ?, ?, ?)"),
                  {150, 1, u("150º Dia"), u("Será que eles pensam que o meu estômago é um lixo?")});
        },
        true);
}

void step21()
{
    runSimple(
        21,
        [](Step &s) {
            addColumns(s, QStringLiteral("CONFIG"),
                       {QStringLiteral("Usar_QC INTEGER"), QStringLiteral("Valor_Indi_QC INTEGER") + kCurrency,
                        QStringLiteral("DiasValidade_QC INTEGER")});
        },
        [](Step &s) {
            // Has no WHERE: the defaults go to the existing CONFIG row, 10 currency units (stored
            // as 100000) and 75 days.
            s.run(QStringLiteral("UPDATE CONFIG SET Usar_QC = 1, Valor_Indi_QC = ?, DiasValidade_QC = 75"),
                  {Currency::fromUnits(10).toVariant()});
        });
}

void step22()
{
    runSimple(
        22,
        [](Step &s) {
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
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) { s.run(QStringLiteral("CREATE INDEX IxQuorvaCashCliente ON QuorvaCash (cod_cli)")); });
}

void step23()
{
    runSimple(23, [](Step &s) { s.run(QStringLiteral("ALTER TABLE DVENDA ADD COLUMN QC_VEN INTEGER") + kCurrency); });
}

void step24()
{
    runSimple(
        24,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE Pais (cod_pai INTEGER NOT NULL PRIMARY KEY, Nome_pai TEXT) STRICT"));
        },
        [](Step &s) {
            // Country 1 is the parent of the states that step 25 inserts with a fixed cod_pai of
            // 1.
            s.run(QStringLiteral("INSERT INTO Pais (cod_pai, Nome_pai) VALUES (?, ?)"), {1, QStringLiteral("Brasil")});
        });
}

void step25()
{
    runSimple(
        25,
        [](Step &s) {
            s.run(QStringLiteral("CREATE TABLE Estado (\n"
                                 "    cod_est INTEGER NOT NULL PRIMARY KEY,\n"
                                 "    nome_est TEXT,\n"
                                 "    cod_pai INTEGER,\n"
                                 "    uf_est TEXT,\n"
                                 "    CONSTRAINT FKPaisQC FOREIGN KEY (COD_PAI) REFERENCES Pais (cod_pai)%1\n"
                                 ") STRICT").arg(kCascade));
        },
        [](Step &s) {
            s.run(QStringLiteral("CREATE INDEX IxEstadoPais ON Estado (cod_pai)"));
            int n = 0;
            for (const EstadoRow &e : kEstados)
                s.run(QStringLiteral("INSERT INTO Estado (cod_est, nome_est, cod_pai, uf_est) VALUES (?, ?, ?, ?)"),
                      {++n, u(e.nome), 1, QLatin1String(e.uf)});
        });
}

void step26()
{
    runSimple(
        26, [](Step &s) { s.run(QStringLiteral("ALTER TABLE CONFIG ADD COLUMN cod_est INTEGER")); },
        [](Step &s) { s.run(QStringLiteral("UPDATE CONFIG SET cod_est = 21")); });
}

void step27()
{
    // Written also when the table is already there.
    inTransaction(false, [] {
        Step s(27);
        // The result is ignored on purpose: an existing table is as good as a new one. Table and
        // index share the guard, so when the table exists the index is not attempted either.
        s.guard([&] {
            QStringList prices;
            for (const char *c : kPrecoColunas)
                prices << QLatin1String(c) + QStringLiteral(" INTEGER") + kCurrency;
            // PBASE and PPONTO are kept out of kPrecoColunas because the price copy does not carry
            // them to Produtos.
            prices << QStringLiteral("PBASE INTEGER") + kCurrency << QStringLiteral("PPONTO INTEGER") + kCurrency;
            s.run(QStringLiteral("CREATE TABLE Precos (\n"
                                 "    COD_PRO TEXT NOT NULL,\n"
                                 "    UF_EST TEXT NOT NULL,\n"
                                 "    COD_PAI INTEGER NOT NULL,\n"
                                 "    %1,\n"
                                 "    CONSTRAINT PrimaryKeyPrecos PRIMARY KEY (COD_PRO, UF_EST, COD_PAI)\n"
                                 ") STRICT").arg(prices.join(QStringLiteral(",\n    "))));
            s.run(QStringLiteral("CREATE INDEX IxPrecosUF ON Precos (UF_EST)"));
        });
        s.writeVersion(27);
    });
}

void step28()
{
    runSimple(28, [](Step &s) {
        s.run(QStringLiteral("CREATE TABLE Fotos (\n"
                             "    COD_CLI INTEGER NOT NULL,\n"
                             "    ORDEM INTEGER NOT NULL,\n"
                             "    data TEXT,\n"
                             "    descricao TEXT,\n"
                             "    NomeArq TEXT,\n"
                             "    arquivo TEXT,\n"
                             "    CONSTRAINT PrimaryKeyFotos PRIMARY KEY (COD_CLI, ORDEM),\n"
                             "    CONSTRAINT FKClienteFoto FOREIGN KEY (COD_CLI) REFERENCES Cliente (cod_cli)%1\n"
                             ") STRICT").arg(kCascade));
    });
}

void step29()
{
    // No guard: a failure here stops the start.
    inTransaction(false, [] {
        Step s(29);
        for (const TipoVendaRow &t : kTiposVenda) {
            // The lookup makes the insert repeatable and keeps a row that already uses the code,
            // with its own description and column, as it is.
            if (!s.value(QStringLiteral("SELECT cod_tip FROM TipoVenda WHERE cod_tip = ?"), {t.cod}).isValid())
                s.run(QStringLiteral("INSERT INTO TipoVenda (cod_tip, desc_tpv, campo_tpv) VALUES (?, ?, ?)"),
                      {t.cod, u(t.desc), QLatin1String(t.campo)});
        }
        s.writeVersion(29);
    });
}

void productStep(int n, const QString &table, const QStringList &defs, bool prices = true)
{
    // Capturing by reference is fine because runSimple calls the lambda before it returns.
    // Refreshing prices right after adding the columns fills V30 to V41 in the same transaction in
    // step 30.
    runSimple(n, [&](Step &s) {
        addColumns(s, table, defs);
        configAndPrices(s, prices);
    });
}

void step34()
{
    runSimple(34, [](Step &s) {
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
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------

// The translation lookup ignores case for all of Unicode, which only our own collation does; an
// index in that collation would make the file unreadable to every other SQLite program (no
// integrity check, VACUUM or .recover). The case-folded original is stored beside it instead and
// indexed plainly; the stored collated index of earlier files is dropped.
void step41()
{
    runSimple(
        41, [](Step &s) { s.run(QStringLiteral("ALTER TABLE Traducao ADD COLUMN TextoOriChave TEXT")); },
        [](Step &s) {
            // The new index reuses the name, so the old one must be gone first; IF EXISTS covers
            // files that never had it.
            s.run(QStringLiteral("DROP INDEX IF EXISTS IxTraducao"));
            // The rows are collected first so that the SELECT is finished before the same table is
            // updated. Rows without an original text keep a NULL key.
            QList<QPair<qint64, QString>> rows;
            {
                QSqlQuery q = s.run(QStringLiteral("SELECT id_Tra, TextoOri FROM Traducao WHERE TextoOri IS NOT NULL"));
                while (q.next())
                    rows.append({q.value(0).toLongLong(), q.value(1).toString()});
            }
            for (const auto &[id, original] : std::as_const(rows))
                s.run(QStringLiteral("UPDATE Traducao SET TextoOriChave = ? WHERE id_Tra = ?"),
                      {ChaveTraducao(original), id});
            s.run(QStringLiteral("CREATE INDEX IxTraducao ON Traducao (cod_lin, TextoOriChave)"));
        });
}

// Purchase lines keep their cost. Written also when the column is already there, so such a file
// does not try again at every start.
void step42()
{
    inTransaction(false, [] {
        Step s(42);
        // The guard's answer is not needed: in both cases the column exists afterwards and the
        // version is written.
        s.guard([&] { s.run(QStringLiteral("ALTER TABLE DCOMPRA ADD COLUMN Custo INTEGER") + kCurrency); });
        s.writeVersion(42);
    });
}

int LerVersaoBanco()
{
    if (0 < g_counts.size())
        g_counts[0] = 1;
    try {
        QSqlQuery q = platform::exec(QStringLiteral("SELECT Atualizacao FROM CONFIG"));
        // No CONFIG row or a NULL version reads as 0, the same as a file that has had no step.
        if (!q.next() || q.value(0).isNull())
            return 0;
        bool ok = false;
        const int v = q.value(0).toInt(&ok);
        return ok ? v : 0;
    } catch (const DbError &) {
        // Covers files without the Atualizacao column, where the SELECT itself fails; the answer 0
        // then lets step 1 add it.
        return 0;
    }
}

void AtualizarBanco()
{
    // Has to come before the version read, which records itself in entry 0. Counts from an earlier
    // run are discarded.
    g_counts = QList<int>(VersaoAtualBanco + 1, 0);
    const int versao = LerVersaoBanco();

    using StepFn = std::function<void()>;
    // The index is the version number; entry 0 is an empty function that the loop never calls.
    // When VersaoAtualBanco is raised, a function must be added at the end, because calling an
    // entry left empty throws std::bad_function_call.
    const StepFn steps[VersaoAtualBanco + 1] = {
        {},
        step1, step2, step3, step4, step5, step6, step7, step8, step9,
        step10, step11, step12, step13, step14, step15, step16, step17, step18, step19, step20,
        step21, step22, step23, step24, step25, step26, step27, step28, step29,
        [] {
            productStep(30, QStringLiteral("Produtos"),
                        {QStringLiteral("V30 INTEGER") + kCurrency, QStringLiteral("V35 INTEGER") + kCurrency,
                         QStringLiteral("V38 INTEGER") + kCurrency, QStringLiteral("V40 INTEGER") + kCurrency,
                         QStringLiteral("V41 INTEGER") + kCurrency});
        },
        [] { productStep(31, QStringLiteral("Produtos"), {QStringLiteral("OBS_PRO TEXT")}); },
        [] { productStep(32, QStringLiteral("Produtos"), {QStringLiteral("IMAGEM_PRO BLOB")}); },
        [] {
            productStep(33, QStringLiteral("Cliente"),
                        {QStringLiteral("IMAGEM_ANTES_PRO BLOB"), QStringLiteral("IMAGEM_DEPOIS_PRO BLOB")});
        },
        step34,
        [] {
            runSimple(
                35,
                [](Step &s) {
                    // A column that is already Currency is accepted, so the step still refreshes
                    // the prices and writes 35. The true at the end switches foreign keys off for
                    // the rebuild.
                    s.alterColumnToCurrency(QStringLiteral("Acompanhamento"), QStringLiteral("Peso"));
                    configAndPrices(s, true);
                },
                {}, true);
        },
        [] {
            runSimple(
                36,
                [](Step &s) {
                    // Cliente is the parent of several cascading tables, so this rebuild depends
                    // on foreign keys being off and on the check that rebuild makes of the tables
                    // referring to it.
                    s.alterColumnToCurrency(QStringLiteral("Cliente"), QStringLiteral("PesoAtual"));
                    configAndPrices(s, false);
                },
                {}, true);
        },
        [] {
            runSimple(37, [](Step &s) {
                // Removes the unique index from step 9; step 39 takes over its rule of one row per
                // date and client as a primary key.
                s.dropIndex(QStringLiteral("ChaveAcompanhamento1"), QStringLiteral("Acompanhamento"));
                configAndPrices(s, false);
            });
        },
        [] {
            runSimple(
                38,
                [](Step &s) {
                    // A table created by step 9 has no constraint of this name. The step then
                    // rolls back without a message, the stored version stays at 37, and step 39
                    // goes on and writes its own number.
                    s.dropConstraint(QStringLiteral("Acompanhamento"), QStringLiteral("Index_EB430493_7D9A_46EC"));
                    configAndPrices(s, false);
                },
                {}, true);
        },
        [] {
            runSimple(
                39,
                [](Step &s) {
                    // Skipped when the table already has a primary key. Repeated pairs of date and
                    // client break the copy with a constraint error and stop the start.
                    s.addPrimaryKey(QStringLiteral("Acompanhamento"), QStringLiteral("Acompanhamento_pk"),
                                    QStringLiteral("DATA, COD_CLI"));
                    configAndPrices(s, false);
                },
                {}, true);
        },
        [] {
            runSimple(40, [](Step &s) {
                // Deleting comes first because ChavePesoIdeal allows one row per height, frame and
                // sex. Delete and inserts share the guard, so the old rows return if an insert
                // fails.
                s.run(QStringLiteral("DELETE FROM PesoIdeal WHERE Tipo = 'G' AND Sexo = 'H'"));
                // The two tables run in parallel by index: heights come from kPesoHomem, weights
                // from kPesoHomemGNovo. At 1.57 the large frame goes from 54 to 59 kg to 57 to 64
                // kg.
                for (int i = 0; i < 15; ++i)
                    s.run(QStringLiteral("INSERT INTO PesoIdeal (Altura, Tipo, Sexo, AlturaIni, AlturaFim, PesoIni, "
                                         "PesoFim) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {money(kPesoHomem[i].altura), QStringLiteral("G"), QStringLiteral("H"),
                           money(kPesoHomem[i].ini), money(kPesoHomem[i].fim), kg(kPesoHomemGNovo[i][0]),
                           kg(kPesoHomemGNovo[i][1])});
            });
        },
        step41,
        step42,
    };

    // The version is read once, before the loop: a file at 38 runs 39 to 42. A step that rolled
    // back does not end the loop, and the next one that succeeds stores its own higher number, so
    // the skipped step is not tried at later starts.
    for (int n = 1; n <= VersaoAtualBanco && n <= g_lastStep; ++n) {
        if (versao < n)
            steps[n]();
    }
}

Currency TruncaCentavos(Currency value) { return value.truncatedToCents(); }

// Needs DMQ to exist and its QrConfig to be open, and Produtos to have each column of
// kPrecoColunas. If Precos has no row for the configured state, Produtos is left unchanged.
void AtualizarPrecosProdutos()
{
    if (!DMQ)
        throw DbError(QStringLiteral("O módulo de dados não foi criado."));
    const QString uf = DMQ->getUFEstado(QString::number(DMQ->QrConfig.codEst()));

    struct Price {
        QString codigo;
        QVariantList values; // kPrecoColunas order
    };
    QList<Price> rows;
    {
        QStringList cols;
        for (const char *c : kPrecoColunas)
            cols << QLatin1String(c);
        // The order decides between rows of one product under different countries: they are
        // applied in turn, so the highest COD_PAI is written last and remains.
        QSqlQuery q = platform::exec(QStringLiteral("SELECT COD_PRO, %1 FROM Precos WHERE UF_EST = ? "
                                                    "ORDER BY COD_PRO, UF_EST, COD_PAI")
                                         .arg(cols.join(QStringLiteral(", "))),
                                     {uf});
        while (q.next()) {
            Price p{q.value(0).toString(), {}};
            for (int i = 0; i < int(std::size(kPrecoColunas)); ++i) {
                // Column 0 of the result is COD_PRO, so price i sits at i + 1. A level of 12,3456
                // is cut to 12,34, not rounded; a NULL is passed on and overwrites the price held
                // in Produtos.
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
    QStringList sets;
    for (const char *c : kPrecoColunas)
        sets << QLatin1String(c) + QStringLiteral(" = ?");
    // Precos.COD_PRO is matched with Produtos.codquorv, not with Cod_pro. If several products
    // share that code, only the one with the lowest Cod_pro is updated; a code with no product
    // updates nothing.
    const QString update = QStringLiteral("UPDATE Produtos SET %1 WHERE Cod_pro = "
                                          "(SELECT Cod_pro FROM Produtos WHERE codquorv = ? ORDER BY Cod_pro LIMIT 1)")
                               .arg(sets.join(QStringLiteral(", ")));
    // The prices change together or not at all. Inside a step this nests in the open transaction,
    // so the step can still undo them.
    platform::Transaction t;
    platform::PreparedStatement gravar(update);
    // The copy of the list gets the product code appended as the tenth value, after the nine
    // prices, in line with the markers of the statement.
    for (const Price &p : std::as_const(rows))
        gravar.run(QVariantList(p.values) << p.codigo);
    t.commit();
}

namespace UpgradeTesting {

// n counts from 1 and includes the version write, so failAt(2, 93) breaks step 2 at its very last
// statement.
void failAt(int step, int n)
{
    g_failStep = step;
    g_failAt = n;
}

void stopAfter(int step) { g_lastStep = step; }

void reset()
{
    // Puts both hooks back to their initial values but leaves the counts, which stay readable
    // until the next AtualizarBanco.
    g_failStep = g_failAt = 0;
    g_lastStep = VersaoAtualBanco;
}

// Entries of steps that did not run in the last upgrade are 0. A step that was rolled back still
// shows the statements it attempted.
QList<int> statementCounts() { return g_counts; }

} // namespace UpgradeTesting
