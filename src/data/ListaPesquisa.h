#pragma once

#include "platform/Database.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The rows of the search dialog without its widgets: key and name of every row of a table (or of
// one product type), in the order of the lists (COLLATE PTBR), equal names by key. Held between
// openings and read again only when the database may have changed (Database::stamp), so a row
// added, renamed or deleted by this program or by any other is always there as it is now.
class ListaPesquisa {
public:
    ListaPesquisa();
    ~ListaPesquisa();
    ListaPesquisa(const ListaPesquisa &) = delete;
    ListaPesquisa &operator=(const ListaPesquisa &) = delete;

    struct Consulta {
        QString tabela;
        QString chave;
        QString nome;
        std::optional<QString> tipo; // only the rows of this COD_TPR (bound as a value)
        bool operator==(const Consulta &) const = default;
    };

    // The rows of `c`, read unless those held are of `c` and nothing changed since; true when it
    // read. Throws DbError for a table or column that does not exist (the rows are then none).
    bool atualizar(const Consulta &c);
    // The same, always reading.
    void ler(const Consulta &c);
    void limpar();

    int linhas() const { return int(m_ordem.size()); }
    QString chave(int row) const;
    bool chaveNumerica(int row) const { return linha(row).numerica; }
    QString nome(int row) const { return texto(linha(row).nome).toString(); }

    // The first row, in list order, whose name starts with `prefix` without regard to case; -1
    // when none does.
    int localizar(const QString &prefix) const;

private:
    // Keys and names are held one after the other in one text (20,000 rows: two allocations,
    // not 40,000).
    struct Trecho {
        quint32 inicio = 0;
        quint32 tamanho = 0;
    };
    struct Linha {
        Trecho chave; // an integer key's value instead (low half first), written out when asked
        Trecho nome;
        bool numerica = false;
        bool inteira = false;
    };
    QStringView texto(Trecho t) const { return QStringView(m_textos).mid(t.inicio, t.tamanho); }
    void esvaziar();
    Trecho guardar(const char *utf8, int bytes, bool comBase = false);

    QString m_textos; // its first m_usados units hold the rows' texts
    size_t m_usados = 0;
    const Linha &linha(int row) const { return m_linhas[m_ordem[size_t(row)]]; }
    std::vector<Linha> m_linhas;  // in the order read
    std::vector<quint32> m_ordem; // the list's order: indexes into m_linhas
    size_t m_ultimaLeitura = 0;
    std::optional<Consulta> m_consulta; // what m_linhas hold
    struct Comando {
        Consulta consulta;
        quint64 open = 0;
        qint64 schema = 0;
        QString sql;
    };
    std::optional<Comando> m_comando; // the last statement built, with the schema it was checked on
    platform::Database::Stamp m_stamp;
    struct Rascunho;
    std::unique_ptr<Rascunho> m_rascunho;
};
