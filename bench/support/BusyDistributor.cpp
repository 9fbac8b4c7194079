/*
 * Fills an existing SQLite file with invented but consistent business data through the plain
 * sqlite3 API. Db opens the file and starts a transaction, Insert writes rows through a prepared
 * statement, and Random supplies the values from a seeded generator. fill() writes the base
 * tables, parents before the rows that refer to them; fillCurrent() then adds data keyed by the
 * same customer, product and sale numbers, so it needs the same Scale and has to run second. Each
 * function works in one transaction, kept only when its last statement, commit(), succeeds. Money
 * is held as integers in ten-thousandths, so 12.34 is stored as 123400.
 */
#include "BusyDistributor.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace BusyDistributor {

namespace {

// The distributor of the data, as its team's sponsor fields hold it.
constexpr const char *kDistribuidorTraco = "12-3456789";

// Straight on the sqlite3 API: a million rows go in at a few hundred thousand a second.
class Db {
public:
    // Opens without the create flag, so a path with no file fails instead of leaving an empty
    // database behind. After this the connection is inside a transaction until commit().
    explicit Db(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            fail("open");
        // SQLite ignores a change of foreign_keys inside a transaction and refuses one of
        // synchronous, so both settings must come before BEGIN. From here on a declared reference
        // is enforced, which is why lookup rows and customers go in before the rows that name
        // them.
        exec("PRAGMA foreign_keys=ON");
        // SQLite stops waiting for the disk, which saves time but means a power cut during the run
        // can damage the file; it then has to be filled again from a fresh copy.
        exec("PRAGMA synchronous=OFF");
        exec("BEGIN");
    }
    // Closing with the transaction still open rolls it back, so an exception on the way leaves
    // none of the rows. sqlite3_close refuses to close while statements are unfinalized; the
    // Insert objects are declared after the Db and in inner blocks, so they are gone by then.
    ~Db()
    {
        if (m_db)
            sqlite3_close(m_db);
    }
    void commit() { exec("COMMIT"); }
    void exec(const char *sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(sql);
    }
    // Reads the connection's latest error text, so it must be called straight after the failing
    // call, before another sqlite3 call replaces the message.
    [[noreturn]] void fail(const char *what)
    {
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(m_db));
    }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// One prepared INSERT, bound from the left: row(...) binds each value in turn and runs it.
class Insert {
public:
    Insert(Db &db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            db.fail(sql);
    }
    ~Insert() { sqlite3_finalize(m_stmt); }

    // Takes as many values as the SQL has question marks, in the same order. A value left out at
    // the end would not be reported: its column would simply receive NULL.
    template <typename... T> void row(const T &...values)
    {
        // SQLite numbers parameters from 1, hence the increment before use. The comma fold runs
        // left to right, so the first value gets 1, the second 2 and so on.
        int i = 0;
        (bind(++i, values), ...);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            m_db.fail(sqlite3_sql(m_stmt));
        // A statement must be reset before it can be bound and run again. Reset keeps the old
        // values, so they are cleared separately and cannot slip into the next row.
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    void bind(int i, int v) { sqlite3_bind_int(m_stmt, i, v); }
    void bind(int i, long long v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, double v) { sqlite3_bind_double(m_stmt, i, v); }
    void bind(int i, std::nullptr_t) { sqlite3_bind_null(m_stmt, i); }
    void bind(int i, const QString &v)
    {
        // A null QString() becomes SQL NULL, which is how callers leave an optional column
        // unfilled; an empty but non-null string is stored as empty text.
        if (v.isNull()) {
            sqlite3_bind_null(m_stmt, i);
            return;
        }
        const QByteArray b = v.toUtf8();
        // The length is in bytes, not characters: "José" has four letters but takes five bytes in
        // UTF-8. SQLITE_TRANSIENT makes SQLite copy the text, needed because the byte array dies
        // when this method returns, before the row is stepped.
        sqlite3_bind_text(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const char *v) { bind(i, QString::fromUtf8(v)); }

    Db &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Draws come from one sequence, so the data depends on their number and order. An added or removed
// draw changes the values of the rows generated after it from the same object.
class Random {
public:
    explicit Random(unsigned seed) : m_gen(seed) {}
    // Both ends are included, and lo must not exceed hi.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_gen); }
    // Compares a draw from 1 to 100 with the percentage, so 0 never succeeds and 100 always does.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Returns a reference into the list. With a braced list written in the call, that array lasts
    // only to the end of the full statement, so the result must be used or copied there.
    template <typename T, size_t N> const T &pick(const T (&list)[N]) { return list[between(0, int(N) - 1)]; }
    // Gives a day from the start date up to days - 1 after it, as YYYY-MM-DD text, which sorts in
    // date order.
    QString date(const QDate &from, int days) { return from.addDays(between(0, days - 1)).toString(Qt::ISODate); }
    // Returns text rather than a number because leading zeros count: four digits may well be
    // "0042".
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + between(0, 9));
        return s;
    }

private:
    std::mt19937 m_gen;
};

// These lists are decoded as UTF-8 when used, so this source must stay saved in UTF-8 or the
// accented names would be stored garbled.
const char *const kNomes[] = {"Ana",     "Maria",   "João",   "José",    "Antônio",  "Francisca", "Carlos",  "Paulo",
                              "Lúcia",   "Luiz",    "Márcia", "Pedro",   "Fernanda", "Juliana",   "Rafael",  "Patrícia",
                              "Gabriel", "Letícia", "Sérgio", "Cláudia", "André",    "Débora",    "Rodrigo", "Vânia"};
const char *const kSobrenomes[] = {"Silva",   "Santos",  "Oliveira", "Souza",   "Rodrigues", "Ferreira", "Alves",
                                   "Pereira", "Lima",    "Gomes",    "Ribeiro", "Carvalho",  "Araújo",   "Conceição",
                                   "Müller",  "Schmitt", "Azevedo",  "Brandão", "Gonçalves", "Magalhães"};
const char *const kCidades[] = {"Porto Alegre", "Canoas",        "Caxias do Sul", "Pelotas", "Santa Maria",
                                "Gravataí",     "Novo Hamburgo", "São Leopoldo",  "Viamão",  "Passo Fundo"};
const char *const kBairros[] = {"Centro",       "Moinhos de Vento", "Petrópolis", "Menino Deus",
                                "Cidade Baixa", "Partenon",         "Sarandi",    "Cavalhada"};
const char *const kProfissoes[] = {"Professora", "Comerciante", "Enfermeiro", "Advogada",
                                   "Motorista",  "Aposentado",  "Estudante",  "Vendedora"};
const char *const kProdutos[] = {"Shake Baunilha",   "Shake Chocolate",  "Chá Termogênico", "Fibras",
                                 "Proteína",         "Aloe Vera",        "Multivitamínico", "Creme Facial",
                                 "Loção Hidratante", "Barra de Proteína"};

// Prices of one product in ten-thousandths: final price and the three levels of the base form.
struct Product {
    long long venda, v25, v42, v50;
    int tipo;
};

// Rounds to a whole cent, then scales to ten-thousandths: 45.678 gives 4567.8, plus 0.5 is 4568.3,
// cut to 4568 and stored as 456800. The added half rounds correctly for amounts from zero up,
// which is what the callers pass.
long long cents(double reais) { return static_cast<long long>(reais * 100 + 0.5) * 100; }

QDate firstDay(const Scale &s) { return QDate(2025 - s.years, 1, 1); }
// The end date is excluded: ten years give 3653 days, three of them leap days, and the highest
// offset, 3652, falls on 31 December 2024. Callers draw from 0 to days - 1, so years must be at
// least 1.
int dayCount(const Scale &s) { return int(firstDay(s).daysTo(QDate(2025, 1, 1))); }

// Uses a generator of its own, so fill() and fillCurrent() obtain the identical list however many
// draws each has made before. That keeps the state price list in step with the product table.
std::vector<Product> products(const Scale &s)
{
    Random r(s.seed + 1);
    std::vector<Product> out;
    for (int p = 0; p < s.products; ++p) {
        // Prices run from 30.00 to 300.00. The levels are what remains after the discount: at
        // 100.00 the four values are 1000000, 750000, 580000 and 500000.
        const double preco = r.between(3000, 30000) / 100.0;
        out.push_back(
            {cents(preco), cents(preco * 0.75), cents(preco * 0.58), cents(preco * 0.5), r.chance(70) ? 1 : 2});
    }
    return out;
}

} // namespace

void fill(const QString &databasePath, const Scale &s)
{
    Db db(databasePath);
    Random r(s.seed);
    const QDate from = firstDay(s);
    const int days = dayCount(s);

    {
        // Codes run from 1 to 4 in list order. The referrals below draw their COD_SIT from that
        // same range, so a change to the list has to be made there too.
        Insert sit(db, "INSERT INTO Situacao (COD_SIT, DESC_SIT) VALUES (?, ?)");
        int n = 0;
        for (const char *d : {"Ligar", "Agendado", "Não atende", "Cliente"})
            sit.row(++n, d);
        Insert banco(db, "INSERT INTO BANCO (COD_BAN, DESC_BAN) VALUES (?, ?)");
        banco.row(1, "Banco do Brasil");
        banco.row(33, "Santander");
        banco.row(104, "Caixa Econômica Federal");
        banco.row(237, "Bradesco");
        banco.row(341, "Itaú");
        Insert conta(db, "INSERT INTO Conta (cod_con, desc_con) VALUES (?, ?)");
        conta.row(1, "Royalties");
        conta.row(2, "Bônus de Produção");
        conta.row(3, "Vendas no Varejo");
    }

    {
        Insert cli(db, "INSERT INTO Cliente (cod_cli, nome, aniver, endereco, cidade, telefone, obs, dataapre, "
                       "profissao, fonepro, celular, email, conjuge, anivercasamento, Filhos, indicadapor) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert ind(db,
                   "INSERT INTO INDICACAO (COD_CLI, ORDEM, NOME, TELEFONE, OBS, COD_SIT) VALUES (?, ?, ?, ?, ?, ?)");
        for (int c = 1; c <= s.customers; ++c) {
            const QString nome = QStringLiteral("%1 %2 %3")
                                     .arg(QString::fromUtf8(r.pick(kNomes)), QString::fromUtf8(r.pick(kSobrenomes)),
                                          QString::fromUtf8(r.pick(kSobrenomes)));
            // Drawn once and used for both the spouse and the wedding date, so a customer has both
            // or neither.
            const bool casado = r.chance(50);
            cli.row(c, nome, r.date(QDate(1945, 1, 1), 20000),
                    QStringLiteral("Rua %1, %2").arg(QString::fromUtf8(r.pick(kSobrenomes))).arg(r.between(1, 3000)),
                    r.pick(kCidades), QStringLiteral("(51) 3%1-%2").arg(r.digits(3), r.digits(4)),
                    r.chance(20) ? QStringLiteral("Prefere contato à tarde") : QString(), r.date(from, days),
                    r.pick(kProfissoes),
                    r.chance(30) ? QStringLiteral("(51) 3%1-%2").arg(r.digits(3), r.digits(4)) : QString(),
                    QStringLiteral("(51) 9%1-%2").arg(r.digits(4), r.digits(4)),
                    r.chance(70) ? QStringLiteral("cliente%1@exemplo.com.br").arg(c) : QString(),
                    casado ? QString::fromUtf8(r.pick(kNomes)) : QString(),
                    casado ? r.date(QDate(1970, 1, 1), 15000) : QString(),
                    r.chance(40) ? QStringLiteral("%1 e %2").arg(QString::fromUtf8(r.pick(kNomes)),
                                                                 QString::fromUtf8(r.pick(kNomes)))
                                 : QString(),
                    r.chance(30) ? QString::fromUtf8(r.pick(kNomes)) : QString());
            // Up to three referrals, numbered from 1 again for each customer; zero simply adds no
            // row.
            const int referrals = r.between(0, 3);
            for (int o = 1; o <= referrals; ++o)
                ind.row(c, o,
                        QStringLiteral("%1 %2").arg(QString::fromUtf8(r.pick(kNomes)),
                                                    QString::fromUtf8(r.pick(kSobrenomes))),
                        QStringLiteral("(51) 9%1-%2").arg(r.digits(4), r.digits(4)), QString(), r.between(1, 4));
        }
    }

    {
        Insert eq(db, "INSERT INTO Equipe (id, nome, aniver, cidade, telefone, dataapre, email, \"1PatrocinadorID\", "
                      "\"1PatrocinadorNome\", supervisorID, supervisorNome) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QStringList ids;
        QSet<QString> taken;
        for (int m = 0; m < s.team; ++m) {
            // A repeated ID, or one equal to the distributor's, is skipped and not drawn again, so
            // the team can end up slightly smaller than s.team.
            const QString id = QStringLiteral("%1-%2").arg(r.digits(2), r.digits(7));
            if (taken.contains(id) || id == QLatin1String(kDistribuidorTraco))
                continue;
            // The sponsor is chosen among members already written, so it exists before its recruit
            // and the sponsorship can't form a circle. For the first five accepted members the
            // choice is overridden below; skipped duplicates don't count towards the five.
            QString sponsor = ids.isEmpty() ? QString() : ids.at(r.between(0, int(ids.size()) - 1));
            // The first members are the distributor's recruits, sponsored by its dashed ID, so the
            // organisation tree reaches every member.
            if (ids.size() < 5)
                sponsor = QString::fromLatin1(kDistribuidorTraco);
            eq.row(id,
                   QStringLiteral("%1 %2").arg(QString::fromUtf8(r.pick(kNomes)),
                                               QString::fromUtf8(r.pick(kSobrenomes))),
                   r.date(QDate(1950, 1, 1), 18000), r.pick(kCidades),
                   QStringLiteral("(51) 3%1-%2").arg(r.digits(3), r.digits(4)), r.date(from, days),
                   QStringLiteral("equipe%1@exemplo.com.br").arg(m), sponsor, QString(), sponsor, QString());
            ids << id;
            taken.insert(id);
        }
        // The configuration keeps the distributor's ID without its dash.
        db.exec("UPDATE CONFIG SET id = '123456789', NOME = 'Distribuidor de Teste'");
    }

    const std::vector<Product> prod = products(s);
    {
        Insert p(db, "INSERT INTO Produtos (Cod_pro, DESC_PRO, Pontos, Venda, v25, V42, v50, estoque, estoqueMin, "
                     "codquorv, cod_tpr) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The ten names repeat with the product number appended, so product 1 is "Shake Baunilha
        // 1" and product 11 "Shake Baunilha 11". The codquorv text starts at "1000" for product 1;
        // fillCurrent() builds the same text for Precos.COD_PRO, so both must change together.
        for (int i = 0; i < s.products; ++i)
            p.row(i + 1, QStringLiteral("%1 %2").arg(QString::fromUtf8(kProdutos[i % std::size(kProdutos)])).arg(i + 1),
                  r.between(100, 9000) / 100.0, prod[i].venda, prod[i].v25, prod[i].v42, prod[i].v50, r.between(0, 60),
                  r.between(2, 10), QStringLiteral("%1").arg(1000 + i, 4, 10, QLatin1Char('0')), prod[i].tipo);
    }

    {
        // One sale per customer and day, numbered in date order as the sale forms number them.
        std::vector<long long> keys; // day * customers + customer
        // Remembers the pairs already drawn, since a second sale for the same customer and day
        // must be drawn again.
        QSet<long long> seen;
        keys.reserve(size_t(s.sales));
        // Ends only if sales does not exceed days times customers, the number of different pairs.
        // The defaults ask for 200,000 out of about 73 million, so repeats are rare.
        while (int(keys.size()) < s.sales) {
            // Day and customer are packed into one number: with 20000 customers, day 2 and
            // customer index 5 give 40005. The product is widened first because at 600,000
            // customers it would pass the range of int.
            const long long k = (long long)r.between(0, days - 1) * s.customers + r.between(0, s.customers - 1);
            if (!seen.contains(k)) {
                seen.insert(k);
                keys.push_back(k);
            }
        }
        // The day is the high part of the key, so sorting puts the sales in date order, then by
        // customer within a day, and id_ven rises with the date.
        std::sort(keys.begin(), keys.end());
        Insert venda(db, "INSERT INTO Venda (id_ven, cod_cli, tipo, data) VALUES (?, ?, ?, ?)");
        Insert linha(db, "INSERT INTO DVENDA (ID_VEN, COD_PRO, QTD, Custo, Venda) VALUES (?, ?, ?, ?, ?)");
        int id = 0;
        for (long long k : keys) {
            // About three quarters are of type 1, at the final price; the rest are spread evenly
            // over types 2 to 4, which take the 25, 42 and 50 levels.
            const int tipo = r.chance(75) ? 1 : r.between(2, 4);
            // Unpacks the key: 40005 divided by 20000 is day 2, and the remainder 5 plus 1 is
            // customer 6, as customer codes start at 1.
            venda.row(++id, int(k % s.customers) + 1, tipo, from.addDays(k / s.customers).toString(Qt::ISODate));
            // Holds the products already on this sale. The loop stops at 16 lines, whatever
            // linesPerSale asks, to stay inside the array.
            int used[16];
            for (int l = 0; l < s.linesPerSale && l < 16; ++l) {
                int p;
                // Draws again until the product is new to this sale, looking only at the l entries
                // filled so far. There must be at least as many products as lines per sale, or
                // this would never end.
                do
                    p = r.between(0, s.products - 1);
                while (std::find(used, used + l, p) != used + l);
                used[l] = p;
                const int qtd = r.between(1, 4);
                const Product &pr = prod[size_t(p)];
                const long long preco = tipo == 1 ? pr.venda : tipo == 2 ? pr.v25 : tipo == 3 ? pr.v42 : pr.v50;
                // Custo and Venda are totals of the line, not unit prices, and the cost is taken
                // at the 25 level whatever the sale type. Three units of a 100.00 product in a
                // type 1 sale store 2250000 and 3000000.
                linha.row(id, p + 1, qtd, qtd * pr.v25, qtd * preco);
            }
        }
    }

    {
        Insert compra(db, "INSERT INTO Compra (id_com, data, npedido, Obs) VALUES (?, ?, ?, ?)");
        Insert dcompra(db, "INSERT INTO DCOMPRA (ID_COM, COD_PRO, QTD) VALUES (?, ?, ?)");
        // Two purchases a month on average. Dividing by count + 1 keeps them off both ends of the
        // period: over ten years the first falls on 16 January 2015 and the last on 16 December
        // 2024.
        const int count = s.years * 24;
        for (int c = 1; c <= count; ++c) {
            compra.row(c, from.addDays(c * days / (count + 1)).toString(Qt::ISODate), 500000 + c, QString());
            // Steps through the catalogue by 13, so the products in one purchase differ as long as
            // the number of products is not a multiple of 13. With 300 products, purchase 1 starts
            // with products 8, 21 and 34.
            for (int l = 0; l < 20 && l < s.products; ++l)
                dcompra.row(c, (c * 7 + l * 13) % s.products + 1, r.between(1, 30));
        }
        Insert cheque(db,
                      "INSERT INTO Cheque (cod_cli, Banco, Agencia, Conta, Cheque, Emissao, Vencimento, Valor, Nome) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Customers are drawn at random, so one may have several cheques and another none. Due
        // dates lie up to 90 days after issue and can therefore fall in 2025.
        for (int c = 0; c < s.customers * 3 / 4; ++c) {
            const QDate emissao = from.addDays(r.between(0, days - 1));
            cheque.row(r.between(1, s.customers), r.pick({"001", "104", "237", "341"}), r.digits(4), r.digits(6),
                       r.digits(6), emissao.toString(Qt::ISODate),
                       emissao.addDays(r.between(0, 90)).toString(Qt::ISODate), cents(r.between(5000, 90000) / 100.0),
                       QString::fromUtf8(r.pick(kSobrenomes)));
        }
        Insert mov(db, "INSERT INTO Movimento (cod_con, data, mes, Ano, Valor, Pontos) VALUES (?, ?, ?, ?, ?, ?)");
        // One entry per account and month, dated the 10th: 360 rows for ten years. Points use the
        // same scale as money, so 250 points are stored as 2500000.
        for (int conta = 1; conta <= 3; ++conta)
            for (QDate d = from; d < QDate(2025, 1, 1); d = d.addMonths(1))
                mov.row(conta, d.addDays(9).toString(Qt::ISODate), d.month(), d.year(),
                        cents(r.between(20000, 800000) / 100.0), cents(r.between(100, 5000)));
    }
    db.commit();
}

void fillCurrent(const QString &databasePath, const Scale &s)
{
    Db db(databasePath);
    Random r(s.seed + 2);
    const QDate from = firstDay(s);
    const int days = dayCount(s);

    {
        Insert acomp(db, "INSERT INTO Acompanhamento (Data, cod_cli, Peso, Cintura, Coxa, Braco, Quadril, Busto, obs) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert foto(db,
                    "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq, arquivo) VALUES (?, ?, ?, ?, ?, ?)");
        sqlite3_stmt *corpo = nullptr;
        sqlite3_prepare_v2(db.handle(),
                           "UPDATE Cliente SET PesoAtual = ?, PesoDesejado = ?, Altura = ?, Sexo = ?, "
                           "TipoCorpo = ?, cep = ?, bairro = ?, uf = 'RS' WHERE cod_cli = ?",
                           -1, &corpo, nullptr);
        for (int c = 1; c <= s.customers; ++c) {
            const int peso = r.between(55, 120);
            sqlite3_bind_int64(corpo, 1, peso * 10000LL);
            sqlite3_bind_int(corpo, 2, peso - r.between(0, 20));
            // Height is drawn in centimetres and stored as metres in ten-thousandths: 170 becomes
            // 17000, which is 1.70.
            sqlite3_bind_int64(corpo, 3, r.between(150, 195) * 100LL);
            // SQLITE_STATIC stores just the pointer, which is fine for string literals as they
            // last for the whole program. The two byte arrays below are local to the loop, so
            // SQLite must copy them.
            sqlite3_bind_text(corpo, 4, r.chance(60) ? "M" : "H", 1, SQLITE_STATIC);
            sqlite3_bind_text(corpo, 5, r.pick({"P", "M", "G"}), 1, SQLITE_STATIC);
            const QByteArray cep = QStringLiteral("9%1-%2").arg(r.digits(4), r.digits(3)).toUtf8();
            sqlite3_bind_text(corpo, 6, cep.constData(), int(cep.size()), SQLITE_TRANSIENT);
            const QByteArray bairro = QByteArray(r.pick(kBairros));
            sqlite3_bind_text(corpo, 7, bairro.constData(), int(bairro.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(corpo, 8, c);
            if (sqlite3_step(corpo) != SQLITE_DONE)
                db.fail("UPDATE Cliente");
            sqlite3_reset(corpo);
            // Leaves room for three measurements 30 days apart: the last comes 60 days after d0,
            // still within the period.
            const QDate d0 = from.addDays(r.between(0, days - 100));
            // The weight drops by one each time: 80 gives 800000, 790000 and 780000.
            for (int m = 0; m < 3; ++m)
                acomp.row(d0.addDays(m * 30).toString(Qt::ISODate), c, (peso - m) * 10000LL, cents(r.between(60, 120)),
                          cents(r.between(40, 70)), cents(r.between(25, 40)), cents(r.between(80, 130)),
                          cents(r.between(80, 120)), QString());
            // Each tenth customer gets one photo row, dated as the first measurement. It stores a
            // file name and a path; no image is written.
            if (c % 10 == 0)
                foto.row(c, 1, d0.toString(Qt::ISODate), "Antes", QStringLiteral("%1_1.jpg").arg(c),
                         QStringLiteral("C:/Fotos/%1.jpg").arg(c));
        }
        sqlite3_finalize(corpo);
    }
    // The upgrade gave every line its sale date as delivery date. One sale in a hundred (id_ven a
    // multiple of 100) is still to deliver, its lines planned over the half year after the last
    // sale day: the deliveries window, its reminder and the order planner find them.
    {
        // Uses whole hundreds of id_ven as the day offset, from 0 to 180. Sale 100 is planned for
        // 2 January 2025, and sale 18100 wraps round to 1 January.
        const QByteArray pendentes =
            QStringLiteral(
                "UPDATE DVENDA SET DtEntrega = NULL, DtPrevisao = date('%1', '+' || ((ID_VEN / 100) % 181) || ' days') "
                "WHERE ID_VEN % 100 = 0")
                .arg(from.addDays(days).toString(Qt::ISODate))
                .toUtf8();
        db.exec(pendentes.constData());
    }
    // Credits go to type 1 sales by their total: from 100.00 a credit of 10.00, from 200.00 it is
    // 25.00 and from 300.00 it is 40.00. A sale of 250.00 sums to 2500000 and earns 250000. HAVING
    // drops smaller sales, so ELSE covers just the lowest band.
    db.exec(
        "INSERT INTO QuorvaCash (cod_cli, CodIndicacao_qc, valor_qc, data_qc, valorUsado_qc, ObsOrigem) "
        "SELECT v.cod_cli, 0, CASE WHEN sum(d.Venda) >= 3000000 THEN 400000 WHEN sum(d.Venda) >= 2000000 "
        "THEN 250000 ELSE 100000 END, v.data, 0, 'Venda: ' || v.data FROM Venda v JOIN DVENDA d ON d.ID_VEN = v.id_ven "
        "WHERE v.tipo = 1 GROUP BY v.id_ven HAVING sum(d.Venda) >= 1000000");
    {
        Insert doc(
            db, "INSERT INTO DOC (ID_DOC, DESC_DOC, COD_CON, COD_CLI, COD_SDC, DTEMISS_DOC, DT_DOC, DTPAG_DOC, "
                "VALORCOB_DOC, VALORPAG_DOC, ACRESC_DOC, PREFNOSSONRO_DOC, NOSSONRO_DOC, DVNOSSONRO_DOC, PARCELA_DOC, "
                "PARCELAS_DOC) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1)");
        // The amount charged includes a 3.00 surcharge: 100.00 is stored as 1030000. A paid slip
        // repeats that amount with a payment date two days before it is due; an open one has no
        // payment date and zero paid.
        for (int i = 1; i <= s.customers; ++i) {
            const QDate e = from.addDays(r.between(0, days - 1));
            const long long valor = cents(r.between(5000, 50000) / 100.0);
            const bool pago = r.chance(80);
            doc.row(i, QStringLiteral("Parcela 1/1"), r.between(1, s.customers), pago ? "P" : "A",
                    e.toString(Qt::ISODate), e.addDays(30).toString(Qt::ISODate),
                    pago ? e.addDays(28).toString(Qt::ISODate) : QString(), valor + 30000, pago ? valor + 30000 : 0LL,
                    30000LL, i, r.digits(1));
        }
        Insert adm(db, "INSERT INTO AdmFinanceira (COD_ORI, cod_his, data, Valor) VALUES (?, ?, ?, ?)");
        // An average of 40 entries a month on random days, 4,800 for ten years.
        for (int i = 0; i < s.years * 12 * 40; ++i)
            adm.row(r.between(1, 2), r.between(1, 54), r.date(from, days), cents(r.between(500, 300000) / 100.0));
        const std::vector<Product> prod = products(s);
        Insert preco(db, "INSERT INTO Precos (COD_PRO, UF_EST, COD_PAI, Venda, V25, V30, V35, V38, V40, V41, V42, v50, "
                         "PBASE, PPONTO) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        sqlite3_stmt *ufs = nullptr;
        sqlite3_prepare_v2(db.handle(), "SELECT uf_est FROM Estado ORDER BY cod_est", -1, &ufs, nullptr);
        QStringList uf;
        // The states are read from the file itself, so the price list covers whatever Estado
        // holds. The text pointer is valid only until the next step, so it is turned into a
        // QString at once.
        while (sqlite3_step(ufs) == SQLITE_ROW)
            uf << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ufs, 0)));
        sqlite3_finalize(ufs);
        for (const QString &u : std::as_const(uf))
            for (int i = 0; i < s.products; ++i) {
                // Goes back to reais before applying the percentages, so the 25, 42 and 50 levels
                // come out equal to those in Produtos.
                const double v = double(prod[size_t(i)].venda) / 10000.0;
                preco.row(QStringLiteral("%1").arg(1000 + i, 4, 10, QLatin1Char('0')), u, prod[size_t(i)].venda,
                          cents(v * 0.75), cents(v * 0.70), cents(v * 0.65), cents(v * 0.62), cents(v * 0.60),
                          cents(v * 0.59), cents(v * 0.58), cents(v * 0.5), cents(v * 0.4), cents(v * 0.02));
            }
    }
    db.commit();
}

} // namespace BusyDistributor
