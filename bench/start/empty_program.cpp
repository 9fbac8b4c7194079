// The floor of the program's start: an empty Qt Widgets program that opens an SQLite file (given
// as its one argument), reads its catalogue and shows a maximised window. Started beside the
// program by start_vs_empty.sh.
#include <QApplication>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: empty-program FILE\n");
        return 2;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next()) {
        std::fprintf(stderr, "empty-program: cannot read %s\n", argv[1]);
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Vazio"));
    w.showMaximized();
    return app.exec();
}
