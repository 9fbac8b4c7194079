/*
 * Restores the database from a .bak file that the user types or picks. RzBuSalvarClick checks the
 * path, asks for confirmation, runs the restore and then refreshes the main window's reminders. A
 * failure at any step leaves the dialog open for another try.
 */
#include "app/UnRestaurarBackup.h"

#include "app/BackupDados.h"
#include "app/UnBackup.h"
#include "app/UnMenu2.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/ShowError.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TFrRestaurarBackup *FrRestaurarBackup = nullptr;

TFrRestaurarBackup::TFrRestaurarBackup(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrRestaurarBackup"));
    setWindowTitle(QStringLiteral("Restaurar Backup dos Dados"));
    // Receives the widget pointers to fill in, so the connections below must come after it.
    montarDialogoArquivo(this, QStringLiteral("Arquivo de Origem:"), EdOrigem, "EdOrigem", RzBuAbrir, RzBuSalvar,
                         QStringLiteral("Restaurar"), RzBitBtn3);
    connect(RzBuAbrir, &QPushButton::clicked, this, &TFrRestaurarBackup::RzBuAbrirClick);
    connect(RzBuSalvar, &QPushButton::clicked, this, &TFrRestaurarBackup::RzBuSalvarClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrRestaurarBackup::RzBitBtn3Click);
}

void TFrRestaurarBackup::FormShow()
{
    // The path starts empty on each showing, so an earlier file is not restored by a mere press of
    // the button.
    EdOrigem->clear();
    // Only the starting folder of the file dialog; it is never put into the path field.
    m_pastaInicial = DMQ->ArqIni.readString(QStringLiteral("backup"), QStringLiteral("destino"), QString()).trimmed();
    EdOrigem->setFocus();
}

void TFrRestaurarBackup::RzBuAbrirClick()
{
    const QString arquivo = platform::dialogs().openFileName(Traduzir(QStringLiteral("Arquivo de Origem:")),
                                                             m_pastaInicial, QStringLiteral("Backup (*.bak)"));
    if (!arquivo.isEmpty())
        EdOrigem->setText(QDir::toNativeSeparators(arquivo));
}

void TFrRestaurarBackup::RzBuSalvarClick()
{
    const QString arquivo = EdOrigem->text().trimmed();
    if (arquivo.isEmpty()) {
        Mensagem(QStringLiteral("Informe o arquivo de backup"));
        // Picking a file here only fills the field. The handler returns, and the user must press
        // the button again to restore.
        RzBuAbrirClick();
        return;
    }
    if (!QFileInfo(arquivo).isFile()) {
        Mensagem(QStringLiteral("Arquivo inválido"));
        RzBuAbrirClick();
        return;
    }
    // Asked only once the path names an existing file, so the user never confirms a restore that
    // cannot start.
    if (!ConfirmaRestauracao())
        return;
    // Failures arrive in two ways: runOrShowError returns false for those it has reported itself,
    // while an ErroBackup is shown here with its own message. Both skip the success message and
    // the refresh.
    try {
        if (!platform::runOrShowError([&] { RestaurarBackup(QDir::fromNativeSeparators(arquivo)); }))
            return;
    } catch (const ErroBackup &e) {
        Mensagem(e.mensagem());
        return;
    }
    Mensagem(QStringLiteral("Restauração realizada com sucesso"));
    // The counts on screen came from the data before the restore. The pointer is null when there
    // is no main window.
    if (FrMenu2)
        FrMenu2->AtualizaLembretes();
}

void TFrRestaurarBackup::RzBitBtn3Click() { reject(); }
