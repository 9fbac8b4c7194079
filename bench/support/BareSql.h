#pragma once

// What the benches that hold a form against its bare statements share: the statements a call
// runs (SQLite's trace, values bound), stepping one to its end on the sqlite3 API, and medians.
// Header only, for the benches that link the platform's database.

#include "platform/Database.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bareSql {

inline std::vector<std::string> g_captured;

inline int trace(unsigned, void *, void *p, void *)
{
    if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p))) {
        g_captured.emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// The statements `f` prepares, with their values written in.
inline std::vector<std::string> statements(const std::function<void()> &f)
{
    g_captured.clear();
    sqlite3_trace_v2(platform::Database::handle(), SQLITE_TRACE_STMT, trace, nullptr);
    f();
    sqlite3_trace_v2(platform::Database::handle(), 0, nullptr, nullptr);
    return g_captured;
}

// Prepares `sql` and steps it to the end; the rows it gave. A statement that does not prepare
// ends the bench.
inline int run(const std::string &sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(platform::Database::handle(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(platform::Database::handle()));
        std::exit(1);
    }
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(stmt);
    return rows;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The median of `runs` timings of `f`, in ms.
inline double medianOf(int runs, const std::function<void()> &f)
{
    std::vector<double> v;
    for (int i = 0; i < runs; ++i)
        v.push_back(timeMs(f));
    return median(v);
}

// `a` and its reference `b` timed in turn, A B A B, `runs` times each: their medians in ms, so
// that a machine busy with other work slows both alike.
struct Pair {
    double a = 0;
    double b = 0;
    double ratio() const { return b > 0 ? a / b : 0; }
};
inline Pair alternating(int runs, const std::function<void()> &a, const std::function<void()> &b)
{
    std::vector<double> va, vb;
    for (int i = 0; i < runs; ++i) {
        va.push_back(timeMs(a));
        vb.push_back(timeMs(b));
    }
    return {median(va), median(vb)};
}

// The line `make bench` is read by: "ratio <name> <value>", after the figure and its reference.
inline void ratio(const char *name, const Pair &p, const char *what, const char *reference)
{
    std::printf("%s: %.3f ms; %s: %.3f ms (same run, A B A B, medians)\n", what, p.a, reference, p.b);
    std::printf("ratio %s %.2f\n", name, p.ratio());
    std::fflush(stdout);
}

// The one statement `f` runs; any other count ends the bench.
inline std::string single(const std::function<void()> &f)
{
    const std::vector<std::string> s = statements(f);
    if (s.size() != 1) {
        std::fprintf(stderr, "%zu statements, not 1\n", s.size());
        std::exit(1);
    }
    return s.front();
}

} // namespace bareSql
