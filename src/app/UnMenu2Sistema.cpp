// The main window's system functions: backup and restore, the price download, the program update.
#include "app/UnMenu2.h"

#include "app/AtualizacaoSistema.h"
#include "app/UnAtualizaPreco.h"
#include "app/UnBackup.h"
#include "app/UnRestaurarBackup.h"
#include "data/PrecosWeb.h"
#include "data/UnDMQ.h"
#include "platform/Dialogs.h"

#include <QApplication>

void TFrMenu2::AcBackupExecute() { TFrBackup::instance(this)->exec(); }

void TFrMenu2::AcRestaurarBackupExecute() { TFrRestaurarBackup::instance(this)->exec(); }

void TFrMenu2::AcBaixarPrecosExecute()
{
    // The default stands for "never downloaded": perguntaBaixarPrecos treats 1 January 2000 that
    // way, so the two dates must stay equal.
    const QDateTime ultima = DMQ->ArqIni.readDateTime(QStringLiteral("Atualizacao"), QStringLiteral("Preco"),
                                                      QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    if (platform::dialogs().confirm(QStringLiteral("Atualização"), perguntaBaixarPrecos(ultima)))
        BaixarPrecos();
}

void TFrMenu2::AcBaixarSistemaExecute()
{
    // Only a true result ends the program; with false the main window simply stays open. quit()
    // takes effect when control returns to the event loop, not on this line.
    if (AtualizarSistema())
        QApplication::quit();
}

void TFrMenu2::AcAtualizarPrecosExecute() { TFrAtualizaPreco::instance(this)->exec(); }
