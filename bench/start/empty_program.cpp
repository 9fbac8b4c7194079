// The floor of the program's start: an empty Qt Widgets program that opens an SQLite file (given
// as its first argument), reads its catalogue and shows a maximised window. Started beside the
// program by start_vs_empty.sh. With --text the window shows one line of text: the floor of any
// window with text, which pays for the fonts (fontconfig, FreeType, HarfBuzz) the empty one never
// loads.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: empty-program FILE [--text]\n");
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
    if (argc > 2 && qstrcmp(argv[2], "--text") == 0)
        w.setCentralWidget(new QLabel(QStringLiteral("Controle do Negócio Quorvanta")));
    w.showMaximized();
    return app.exec();
}
