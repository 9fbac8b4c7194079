// Functions and collations that the program's SQL needs and SQLite lacks, registered on every
// connection (Database::registerFunctions):
//   DAY(d), MONTH(d), YEAR(d)  parts of an ISO date "YYYY-MM-DD" or date-time
//                              "YYYY-MM-DD HH:MM:SS"; NULL for NULL or text that is no date.
//   LIKE                       without regard to case for all of Unicode ("joão" LIKE 'JOÃO%').
//   COLLATE NOCASE_U           equality and order without regard to case for all of Unicode
//                              (SQLite's own NOCASE folds only A-Z).
//   COLLATE PTBR               names in Brazilian Portuguese order, for ORDER BY.
// The collations are for queries only: a column or index declared with them could not be read
// by other SQLite tools, and PTBR's order is not meant to be frozen into an index.

#include "platform/Database.h"
#include "platform/TextCompare.h"

#include <QDate>

#include <sqlite3.h>

namespace platform {

namespace {

QStringView textOf(sqlite3_value *v)
{
    const auto *data = static_cast<const QChar *>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return data ? QStringView(data, bytes / 2) : QStringView();
}

enum class DatePart { Day, Month, Year };

void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    const auto digits = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    if (!t || n < 10 || t[4] != '-' || t[7] != '-' || (n > 10 && t[10] != ' ' && t[10] != 'T')) {
        sqlite3_result_null(ctx);
        return;
    }
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (y < 0 || m < 0 || d < 0 || !QDate(y, m, d).isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (*static_cast<const DatePart *>(sqlite3_user_data(ctx))) {
    case DatePart::Day:
        sqlite3_result_int(ctx, d);
        break;
    case DatePart::Month:
        sqlite3_result_int(ctx, m);
        break;
    case DatePart::Year:
        sqlite3_result_int(ctx, y);
        break;
    }
}

// like(pattern, text[, escape]) implements "text LIKE pattern [ESCAPE escape]".
void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    QChar escape;
    if (argc == 3) {
        const QStringView e = textOf(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeNoCase(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

int collateNoCase(void *, int na, const void *a, int nb, const void *b)
{
    return compareNoCase(QStringView(static_cast<const QChar *>(a), na / 2),
                         QStringView(static_cast<const QChar *>(b), nb / 2));
}

int collatePtBr(void *, int na, const void *a, int nb, const void *b)
{
    return comparePtBr(QStringView(static_cast<const QChar *>(a), na / 2),
                       QStringView(static_cast<const QChar *>(b), nb / 2));
}

const DatePart kDay = DatePart::Day;
const DatePart kMonth = DatePart::Month;
const DatePart kYear = DatePart::Year;

} // namespace

void Database::registerFunctions(sqlite3 *db)
{
    if (!db)
        throw DbError(QStringLiteral("O banco de dados não está aberto."));
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    const auto check = [db](int rc, const char *what) {
        if (rc != SQLITE_OK) {
            DbError e(QStringLiteral("Não foi possível registrar %1 no banco de dados: %2")
                          .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(db))));
            e.code = rc;
            throw e;
        }
    };
    const auto fn = [&](const char *name, int args, int flags, void *data,
                        void (*f)(sqlite3_context *, int, sqlite3_value **)) {
        check(sqlite3_create_function_v2(db, name, args, flags, data, f, nullptr, nullptr, nullptr), name);
    };
    fn("DAY", 1, pure, const_cast<DatePart *>(&kDay), datePart);
    fn("MONTH", 1, pure, const_cast<DatePart *>(&kMonth), datePart);
    fn("YEAR", 1, pure, const_cast<DatePart *>(&kYear), datePart);
    fn("like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, like);
    fn("like", 3, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, like);
    check(sqlite3_create_collation_v2(db, "NOCASE_U", SQLITE_UTF16, nullptr, collateNoCase, nullptr), "NOCASE_U");
    check(sqlite3_create_collation_v2(db, "PTBR", SQLITE_UTF16, nullptr, collatePtBr, nullptr), "PTBR");
}

} // namespace platform
