// quorvanta-leitorjet FILE [TABLE...]
//
// Reads a Jet (Access) file through libmdb and writes to standard output, as records
// "<tag><length>:<bytes>":
//   L  a user table of the file (system tables left out), for every table
//   T  a table asked for, as stored; then C per column, R + one value per column per row, E
//   A  a table asked for that the file does not have
//   values: N null, I whole number, M exact decimal (money), F floating point, S text (UTF-8)
//   X  why the file could not be read ("abrir", "catalogo", "tabela"); the program then ends 1
//   Z  everything written
// Table names are matched without regard to ASCII case. Nothing but libmdb: the program that
// starts this one keeps it on a short leash (time, output size, memory).

#include <glib.h> // before mdbtools.h, which includes it inside extern "C"
#include <mdbtools.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void registro(char tag, const char *bytes, size_t tamanho)
{
    std::printf("%c%zu:", tag, tamanho);
    if (tamanho > 0)
        std::fwrite(bytes, 1, tamanho, stdout);
}

void registro(char tag, const std::string &texto = {}) { registro(tag, texto.data(), texto.size()); }

char minuscula(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `a` starts with `prefixo` (whole: equals it), without regard to ASCII case.
bool comeca(const char *a, const char *prefixo, bool inteiro)
{
    for (; *a && *prefixo; ++a, ++prefixo)
        if (minuscula(*a) != minuscula(*prefixo))
            return false;
    return *prefixo == 0 && (!inteiro || *a == 0);
}

int falha(const char *motivo)
{
    registro('X', motivo);
    std::fflush(stdout);
    return 1;
}

// The column's value from the row that mdb_fetch_row left in the page buffer. Floating numbers
// are decoded from their bytes and written in full, so that no locale and no rounding reach them.
void valor(MdbHandle *mdb, MdbColumn *col, const char *texto, int tamanho)
{
    if (col->col_type == MDB_BOOL) {
        registro('I', texto[0] == '1' ? "1" : "0"); // a yes/no column is never NULL
        return;
    }
    if (tamanho == 0 || col->cur_value_len == 0) {
        registro('N');
        return;
    }
    char numero[64];
    switch (col->col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        registro('I', texto, std::strlen(texto));
        return;
    case MDB_MONEY:
    case MDB_NUMERIC:
        registro('M', texto, std::strlen(texto));
        return;
    case MDB_FLOAT:
        std::snprintf(numero, sizeof numero, "%.17g", double(mdb_get_single(mdb->pg_buf, col->cur_value_start)));
        registro('F', numero);
        return;
    case MDB_DOUBLE:
        std::snprintf(numero, sizeof numero, "%.17g", mdb_get_double(mdb->pg_buf, col->cur_value_start));
        registro('F', numero);
        return;
    default:
        registro('S', texto, size_t(tamanho));
    }
}

bool lerTabela(MdbHandle *mdb, std::string nome)
{
    MdbTableDef *t = mdb_read_table_by_name(mdb, nome.data(), MDB_TABLE);
    if (!t)
        return false;
    if (!mdb_read_columns(t)) {
        mdb_free_tabledef(t);
        return false;
    }
    registro('T', nome);
    const unsigned n = t->num_cols;
    std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> tamanhos(n, 0);
    for (unsigned c = 0; c < n; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
        registro('C', col->name);
        mdb_bind_column(t, int(c + 1), buffers[c].data(), &tamanhos[c]);
    }
    mdb_rewind_table(t); // returns 0 whatever happened: nothing to check
    while (mdb_fetch_row(t)) {
        registro('R');
        for (unsigned c = 0; c < n; ++c)
            valor(mdb, static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c)), buffers[c].data(), tamanhos[c]);
    }
    registro('E');
    mdb_free_tabledef(t);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    static char saida[1 << 16];
    std::setvbuf(stdout, saida, _IOFBF, sizeof saida);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s ARQUIVO [TABELA...]\n", argv[0]);
        return 2;
    }
    MdbHandle *mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb)
        return falha("abrir");
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) {
        mdb_close(mdb);
        return falha("catalogo");
    }
    // Copies: libmdb reads the catalogue anew when it opens a table.
    std::vector<std::string> tabelas;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !comeca(e->object_name, "MSys", false)) {
            tabelas.push_back(e->object_name);
            registro('L', e->object_name);
        }
    }
    int codigo = 0;
    for (int a = 2; a < argc && codigo == 0; ++a) {
        const std::string *guardado = nullptr;
        for (const std::string &t : tabelas)
            if (comeca(t.c_str(), argv[a], true)) {
                guardado = &t;
                break;
            }
        if (!guardado)
            registro('A', argv[a]);
        else if (!lerTabela(mdb, *guardado))
            codigo = falha("tabela");
    }
    mdb_close(mdb);
    if (codigo == 0)
        registro('Z');
    return std::fflush(stdout) == 0 ? codigo : 1;
}
