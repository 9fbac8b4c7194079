#include "data/ListaPesquisa.h"

#include "platform/Schema.h"
#include "platform/Text.h"
#include "platform/TextCompare.h"

#include <sqlite3.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>

bool ListaPesquisa::atualizar(const Consulta &c)
{
    if (m_consulta == c && platform::Database::stamp() == m_stamp)
        return false;
    ler(c);
    return true;
}

namespace {
struct Item {
    quint64 cabeca[2]; // the first sixteen bytes of the name's first level, big-endian, zero-padded
    quint32 tamanho;
    quint32 linha;
};

// The `n` bytes at `p` (sixteen at most) as two big-endian integers, zero-padded. Sixteen bytes
// are read whatever `n`: one load instead of a copy of each length; the levels' buffer has room.
void carregar(quint64 (&cabeca)[2], const char *p, quint32 n)
{
    if (n == 0) {
        cabeca[0] = cabeca[1] = 0;
        return;
    }
    unsigned char bytes[16];
    std::memcpy(bytes, p, 16);
    const auto mascara = [](quint32 k) { return k >= 8 ? ~quint64(0) : k == 0 ? 0 : ~quint64(0) << (8 * (8 - k)); };
    cabeca[0] = qFromBigEndian<quint64>(bytes) & mascara(n);
    cabeca[1] = qFromBigEndian<quint64>(bytes + 8) & mascara(n > 8 ? n - 8 : 0);
}

// A name's bytes hashed eight at a time, cheaper per row than qHashBits. Each step is a bijection
// of the state, so texts of one length that differ in one word never hash alike.
quint64 espalhar(const char *p, size_t n)
{
    quint64 h = 0x9E3779B97F4A7C15u ^ n;
    const auto passo = [&h](quint64 w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9u;
        h ^= h >> 31;
    };
    const char *fim = p + n;
    for (; fim - p >= 8; p += 8)
        passo(qFromLittleEndian<quint64>(p));
    if (n >= 8 && p != fim) {
        passo(qFromLittleEndian<quint64>(fim - 8)); // the last eight, overlapping the word before
    } else if (p != fim) {
        quint64 w = 0;
        for (int i = 0; p != fim; ++p, i += 8)
            w |= quint64(static_cast<unsigned char>(*p)) << i;
        passo(w);
    }
    h *= 0x94D049BB133111EBu;
    return h ^ (h >> 32);
}

// Orders items whose levels (in `b`, each row's from inicio[row]) share their first `desde`
// bytes and are in row order, as the radix sort leaves them: by the next sixteen, loaded into
// the heads so that comparisons read no level, deeper only where those are the same too, then
// by comparePtBr on the texts (`nome(row)`) where whole levels are equal and the texts' hashes
// are not.
template <typename Nome>
void ordenarIguais(Item *ini, Item *fim, quint32 desde, const char *b, const quint32 *inicio, const quint64 *hashes,
                   const Nome &nome)
{
    for (Item *it = ini; it != fim; ++it)
        carregar(it->cabeca, b + inicio[it->linha] + desde, it->tamanho > desde ? it->tamanho - desde : 0);
    // Past the window a level only counts as longer: a shorter one equal so far comes first.
    const quint32 alem = desde + 17;
    const auto chave = [alem](const Item &x) {
        return std::tuple(x.cabeca[0], x.cabeca[1], std::min(x.tamanho, alem), x.linha);
    };
    const auto precede = [&](const Item &x, const Item &y) { return chave(x) < chave(y); };
    if (!std::is_sorted(ini, fim, precede))
        std::sort(ini, fim, precede);
    for (Item *j = ini; j != fim;) {
        const auto mesmo = [&](const Item &x) {
            return x.cabeca[0] == j->cabeca[0] && x.cabeca[1] == j->cabeca[1]
                   && std::min(x.tamanho, alem) == std::min(j->tamanho, alem);
        };
        Item *k = j + 1;
        while (k != fim && mesmo(*k))
            ++k;
        if (k - j > 1) {
            if (j->tamanho >= alem) {
                ordenarIguais(j, k, desde + 16, b, inicio, hashes, nome);
            } else {
                // The same letters: one name repeated is in row order already; other texts are
                // ordered by their accents and case.
                if (!std::all_of(j + 1, k, [&](const Item &x) { return hashes[x.linha] == hashes[j->linha]; }))
                    std::stable_sort(j, k, [&](const Item &x, const Item &y) {
                        return platform::comparePtBr(nome(x.linha), nome(y.linha)) < 0;
                    });
            }
        }
        j = k;
    }
}
} // namespace

// A read's working buffers, kept for the next: allocated afresh, their pages cost the kernel's
// faults and zeroing at every read, as much as the ordering itself.
struct ListaPesquisa::Rascunho {
    std::string bases;
    size_t basesUsadas = 0;
    std::vector<quint32> inicio;
    std::vector<quint64> hashes; // of each name's text: runs of one name repeated need no comparePtBr
    std::vector<Item> itens;
    std::vector<Item> outro;
};

ListaPesquisa::ListaPesquisa() = default;
ListaPesquisa::~ListaPesquisa() = default;

void ListaPesquisa::limpar()
{
    m_linhas.clear();
    m_ordem.clear();
    m_textos.clear();
    m_usados = 0;
    m_consulta.reset();
}

// As limpar, keeping the memory for the rows about to be read.
void ListaPesquisa::esvaziar()
{
    m_linhas.clear();
    m_ordem.clear();
    m_usados = 0;
    m_consulta.reset();
}

// Appends UTF-8 text to m_textos, decoded here rather than by QString::fromUtf8 so that no
// text is made per row; with `comBase`, its first pt_BR level to the read's bases too. Both
// buffers only grow, in steps, and count what they hold apart: no resize per row.
ListaPesquisa::Trecho ListaPesquisa::guardar(const char *utf8, int bytes, bool comBase)
{
    const auto inicio = quint32(m_usados);
    const auto crescer = [](auto &buffer, size_t preciso) {
        if (size_t(buffer.size()) < preciso)
            buffer.resize(std::max(preciso, 2 * size_t(buffer.size())));
    };
    crescer(m_textos, m_usados + size_t(bytes)); // UTF-16 takes at most one unit per byte
    std::string &bases = m_rascunho->bases;
    const size_t base = m_rascunho->basesUsadas;
    if (comBase)
        crescer(bases, base + 4 * size_t(bytes)); // the first level at most four per byte
    char *b = comBase ? bases.data() + base : nullptr;
    char16_t *out = reinterpret_cast<char16_t *>(m_textos.data()) + inicio;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + bytes;
    while (p < end) {
        char32_t c = *p++;
        if (c >= 0x80) {
            const int more = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
            bool valido = more > 0 && end - p >= more;
            for (int i = 0; valido && i < more; ++i)
                valido = (p[i] & 0xC0) == 0x80;
            if (!valido) {
                // Not UTF-8: as Qt reads it.
                const QString t = QString::fromUtf8(utf8, bytes);
                crescer(m_textos, inicio + size_t(t.size()));
                std::copy_n(t.utf16(), t.size(), reinterpret_cast<char16_t *>(m_textos.data()) + inicio);
                m_usados = inicio + size_t(t.size());
                if (comBase) {
                    std::string nivel;
                    platform::appendPtBrBase(t, nivel);
                    crescer(bases, base + nivel.size());
                    std::copy(nivel.begin(), nivel.end(), bases.data() + base);
                    m_rascunho->basesUsadas = base + nivel.size();
                }
                return {inicio, quint32(t.size())};
            }
            c &= 0x3Fu >> more;
            for (int i = 0; i < more; ++i)
                c = (c << 6) | (*p++ & 0x3Fu);
        }
        if (c < 0x80) {
            *out++ = char16_t(c);
            if (b)
                *b++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (c < 0x10000) {
            *out++ = char16_t(c);
        } else {
            *out++ = QChar::highSurrogate(c);
            *out++ = QChar::lowSurrogate(c);
        }
        if (b)
            b += platform::ptBrBase(c, b);
    }
    if (comBase)
        m_rascunho->basesUsadas = size_t(b - bases.data());
    const auto tamanho = quint32(out - reinterpret_cast<char16_t *>(m_textos.data()) - inicio);
    m_usados = inicio + tamanho;
    return {inicio, tamanho};
}

void ListaPesquisa::ler(const Consulta &c)
{
    esvaziar();
    // Stamped before the read: a change made while reading is seen at the next opening.
    const platform::Database::Stamp stamp = platform::Database::stamp();
    // The statement is built once per query and schema: checking the names reads the catalogue.
    if (!m_comando || !(m_comando->consulta == c) || m_comando->open != stamp.open || m_comando->schema != stamp.schema
        || stamp.open == 0) {
        m_comando.reset();
        // The names come from callers: only the catalogue's own spelling goes into the statement.
        const QString tabela = platform::checkedTable(c.tabela);
        const QString chave = platform::checkedColumn(tabela, c.chave);
        const QString nome = platform::checkedColumn(tabela, c.nome);
        QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                          .arg(platform::quoted(chave), platform::quoted(nome), platform::quoted(tabela));
        if (c.tipo)
            sql += QStringLiteral(" WHERE %1 = ?")
                       .arg(platform::quoted(platform::checkedColumn(tabela, QStringLiteral("COD_TPR"))));
        sql += QStringLiteral(" ORDER BY %1").arg(platform::quoted(chave));
        m_comando = Comando{c, stamp.open, stamp.schema, sql};
    }
    QVariantList params;
    if (c.tipo)
        params << *c.tipo;

    // As many rows as last time, most often.
    const size_t antes = m_ultimaLeitura;
    if (!m_rascunho)
        m_rascunho = std::make_unique<Rascunho>();
    std::vector<Linha> &lidas = m_linhas; // in the order read; m_ordem gives the list's
    lidas.reserve(antes);
    std::string &bases = m_rascunho->bases; // every name's first pt_BR level, one after the other
    m_rascunho->basesUsadas = 0;
    if (bases.size() < antes * 24)
        bases.resize(antes * 24);
    std::vector<quint32> &inicio = m_rascunho->inicio; // where each name's begins in `bases`
    inicio.assign(1, 0);
    inicio.reserve(antes + 1);
    std::vector<quint64> &hashes = m_rascunho->hashes;
    hashes.clear();
    hashes.reserve(antes);
    if (size_t(m_textos.size()) < antes * 24)
        m_textos.resize(qsizetype(antes) * 24);
    platform::RowReader r(m_comando->sql, params);
    while (r.next()) {
        Linha l;
        const int tipo = r.type(0);
        l.numerica = tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT;
        if (tipo == SQLITE_INTEGER) {
            // Most keys: held as the number, only the rows shown need their digits.
            const auto v = quint64(r.integer(0));
            l.chave = {quint32(v), quint32(v >> 32)};
            l.inteira = true;
        } else if (tipo == SQLITE_FLOAT) {
            const QByteArray t = platform::codeText(QVariant(r.real(0))).toUtf8();
            l.chave = guardar(t.constData(), int(t.size()));
        } else {
            const char *t = r.utf8(0);
            l.chave = guardar(t, r.bytes(0));
        }
        const char *nome = r.utf8(1);
        const int bytes = r.bytes(1);
        l.nome = guardar(nome, bytes, true);
        hashes.push_back(espalhar(nome, size_t(bytes)));
        inicio.push_back(quint32(m_rascunho->basesUsadas));
        lidas.push_back(l);
    }

    // Names in Brazilian Portuguese order, as the lists of the system show them, equal names by
    // key (the order read), in time linear in the rows: a radix sort by the first sixteen bytes
    // of the first level, then the rest of those bytes within runs that share the sixteen, then
    // comparePtBr within runs of equal letters whose texts differ.
    const size_t n = lidas.size();
    if (bases.size() < m_rascunho->basesUsadas + 16)
        bases.resize(m_rascunho->basesUsadas + 16); // carregar reads sixteen bytes past any level
    std::vector<Item> &itens = m_rascunho->itens;
    itens.resize(n);
    for (quint32 i = 0; i < n; ++i) {
        Item &it = itens[i];
        it.tamanho = inicio[i + 1] - inicio[i];
        it.linha = i;
        carregar(it.cabeca, bases.data() + inicio[i], it.tamanho);
    }
    const auto byte = [](const Item &it, int k) { return unsigned(it.cabeca[k / 8] >> (8 * (7 - k % 8))) & 0xFF; };
    {
        std::vector<std::array<quint32, 256>> conta(16);
        for (const Item &it : itens)
            for (int k = 0; k < 16; ++k)
                ++conta[size_t(k)][byte(it, k)];
        std::vector<Item> &outro = m_rascunho->outro;
        outro.resize(n);
        for (int k = 15; k >= 0 && n > 1; --k) {
            auto &c = conta[size_t(k)];
            if (c[byte(itens[0], k)] == n)
                continue; // every row has the same byte here
            quint32 soma = 0;
            for (quint32 &v : c)
                soma += std::exchange(v, soma);
            for (const Item &it : itens)
                outro[c[byte(it, k)]++] = it;
            itens.swap(outro);
        }
    }
    const auto mesmaCabeca = [](const Item &x, const Item &y) {
        return x.cabeca[0] == y.cabeca[0] && x.cabeca[1] == y.cabeca[1];
    };
    for (size_t i = 0; i < n;) {
        size_t fim = i + 1;
        while (fim < n && mesmaCabeca(itens[fim], itens[i]))
            ++fim;
        if (fim - i > 1)
            ordenarIguais(itens.data() + i, itens.data() + fim, 16, bases.data(), inicio.data(), hashes.data(),
                          [&](quint32 linha) { return texto(lidas[linha].nome); });
        i = fim;
    }
    m_ordem.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_ordem[i] = itens[i].linha;
    m_consulta = c;
    m_stamp = stamp;
    m_ultimaLeitura = n;
}

QString ListaPesquisa::chave(int row) const
{
    const Linha &l = linha(row);
    if (l.inteira)
        return QString::number(qint64(quint64(l.chave.tamanho) << 32 | l.chave.inicio));
    return texto(l.chave).toString();
}

int ListaPesquisa::localizar(const QString &prefix) const
{
    for (size_t i = 0; i < m_ordem.size(); ++i)
        if (texto(m_linhas[m_ordem[i]].nome).startsWith(prefix, Qt::CaseInsensitive))
            return int(i);
    return -1;
}
