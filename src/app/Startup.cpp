#include "app/Startup.h"

#include "app/UnMenu2.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ProgramStyle.h"
#include "platform/QtTranslation.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <exception>

void initApplication(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Quorvanta"));
    // Not the display name: Qt would append it to every window's title, and the dialogs carry
    // their own captions whole.
    platform::setApplicationTitle(QStringLiteral("Controle do Negócio Quorvanta"));
    // Set, and empty: unset, Qt would report the application name instead.
    app.setApplicationDisplayName(QString());
    app.setApplicationVersion(QStringLiteral(QUORVANTA_VERSION));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    platform::installQtTranslation(platform::qtTranslationFolders());
    // The same look on Windows and Linux: Qt's own style, not the desktop's, with the program's
    // focus frame and combo pop-up.
    app.setStyle(new platform::ProgramStyle);
}

namespace {

bool semTela()
{
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("offscreen") || p == QLatin1String("minimal");
}

} // namespace

int runProgram(QApplication &app)
{
    initApplication(app);

    // The global is set before the handler runs: the handler and what it calls reach DMQ.
    DMQ = new TDMQ(&app);
    // What the start writes to the settings file (price file names, colour style, the start
    // counter) goes to it in one write: the main window's first-run step releases it.
    DMQ->ArqIni.holdWrites();
    QString failure;
    try {
        DMQ->DataModuleCreate();
    } catch (const platform::DbError &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!failure.isEmpty()) {
        // Without its database the program has nothing to stand on: one message, then stop,
        // before anything could write to the file.
        DMQ->ArqIni.releaseWrites();
        delete DMQ;
        const QString text = QStringLiteral("O programa não pode iniciar.\n\n%1").arg(failure);
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        // Without a screen nobody could close the box: a scripted run ends at once.
        if (!semTela())
            platform::showErrorBox(text);
        return 1;
    }

    if (!DMQ->AvisoInicio.isEmpty()) {
        std::fprintf(stderr, "%s\n", DMQ->AvisoInicio.toLocal8Bit().constData());
        std::fflush(stderr);
        if (!semTela())
            platform::dialogs().showMessage(DMQ->AvisoInicio);
    }

    FrMenu2 = new TFrMenu2;
    FrMenu2->FormCreate();
    // The search dialog and the generic register are made at their first use, under the main
    // window, and live for the rest of the run: a start that needs neither does not build them.

    FrMenu2->showMaximized();
    const int rc = app.exec();
    delete FrMenu2; // and with it the search dialog and the generic register, if made
    delete DMQ;
    return rc;
}
