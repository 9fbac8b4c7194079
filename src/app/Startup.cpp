#include "app/Startup.h"

#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

#include <cstdio>

void initApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Quorvanta"));
    app.setApplicationDisplayName(QStringLiteral("Controle do Negócio Quorvanta"));
    app.setApplicationVersion(QStringLiteral(QUORVANTA_VERSION));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

int runProgram(QApplication &app)
{
    initApplication(app);

    DMQ = new TDMQ(&app);
    try {
        DMQ->DataModuleCreate();
    } catch (const platform::DbError &e) {
        const QString text = QStringLiteral("O programa não pode iniciar.\n\n%1").arg(e.message());
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        platform::showErrorBox(text);
        return 1;
    }

    // Stands in for the main window until it is built.
    QMainWindow window;
    window.resize(1024, 700);
    window.show();
    const int rc = app.exec();
    delete DMQ;
    return rc;
}
