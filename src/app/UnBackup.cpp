/*
 * Copies the database into a folder the user chooses and remembers that folder in the settings.
 * FormShow puts the remembered folder into the box, RzBuSalvarClick checks it, makes the backup
 * and only then stores it again. The widgets come from montarDialogoArquivo, which only builds and
 * translates them; the constructor connects the buttons.
 */
#include "app/UnBackup.h"

#include "app/BackupDados.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFrBackup *FrBackup = nullptr;

namespace {

const QString kBackup = QStringLiteral("backup");
const QString kDestino = QStringLiteral("destino");

} // namespace

// The widget pointers are passed by reference, so the new widgets land in the caller's own
// members, with d as their Qt parent. No signal is connected here: the caller does that after the
// call, when the pointers are set.
void montarDialogoArquivo(QDialog *d, const QString &rotulo, QLineEdit *&edit, const char *editName,
                          QPushButton *&abrir, QPushButton *&acao, const QString &acaoTexto, QPushButton *&fechar)
{
    d->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *column = new QVBoxLayout(d);
    column->addWidget(new QLabel(rotulo, d));
    auto *row = new QHBoxLayout;
    edit = new QLineEdit(d);
    edit->setObjectName(QLatin1String(editName));
    edit->setMinimumWidth(380);
    row->addWidget(edit, 1);
    abrir = platform::namedButton(d, "RzBuAbrir", QStringLiteral("..."));
    abrir->setFixedWidth(32);
    row->addWidget(abrir);
    column->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    acao = platform::namedButton(d, "RzBuSalvar", acaoTexto);
    fechar = platform::namedButton(d, "RzBitBtn3", QStringLiteral("Fechar"));
    buttons->addWidget(acao);
    buttons->addWidget(fechar);
    column->addLayout(buttons);
    // Ties the window to the size its layout asks for, so the user can't resize it and it adapts
    // when translation changes the texts.
    column->setSizeConstraint(QLayout::SetFixedSize);
    platform::KeyboardConvention::install(d);
    TraduzirForm(d);
}

TFrBackup::TFrBackup(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrBackup"));
    setWindowTitle(QStringLiteral("Backup dos Dados"));
    montarDialogoArquivo(this, QStringLiteral("Diretório de Destino:"), EdDestino, "EdDestino", RzBuAbrir, RzBuSalvar,
                         QStringLiteral("Salvar"), RzBitBtn3);
    connect(RzBuAbrir, &QPushButton::clicked, this, &TFrBackup::RzBuAbrirClick);
    connect(RzBuSalvar, &QPushButton::clicked, this, &TFrBackup::RzBuSalvarClick);
    connect(RzBitBtn3, &QPushButton::clicked, this, &TFrBackup::RzBitBtn3Click);
}

void TFrBackup::FormShow()
{
    EdDestino->clear();
    // The empty default leaves the box blank until a first backup has succeeded.
    EdDestino->setText(DMQ->ArqIni.readString(kBackup, kDestino, QString()));
    EdDestino->setFocus();
}

void TFrBackup::RzBuAbrirClick()
{
    const QString pasta = platform::dialogs().folderName(Traduzir(QStringLiteral("Diretório de Destino:")),
                                                         EdDestino->text().trimmed());
    // An empty answer from the folder picker keeps the path already typed. On Windows a choice of
    // C:/dados is shown as C:\dados.
    if (!pasta.isEmpty())
        EdDestino->setText(QDir::toNativeSeparators(pasta));
}

void TFrBackup::RzBuSalvarClick()
{
    const QString pasta = EdDestino->text().trimmed();
    if (pasta.isEmpty()) {
        Mensagem(QStringLiteral("Informe o diretório para salvar o backup"));
        // The picker opens right after the message, but the backup does not go on by itself: the
        // user has to press "Salvar" again.
        RzBuAbrirClick();
        return;
    }
    // Refuses a path that doesn't exist as well as one that names a file; no folder is created
    // here.
    if (!QFileInfo(pasta).isDir()) {
        Mensagem(QStringLiteral("Diretório inválido"));
        RzBuAbrirClick();
        return;
    }
    try {
        SalvarBackup(pasta);
    } catch (const ErroBackup &e) {
        // The text comes from the exception, and the return skips both the success message and the
        // storing of the folder.
        Mensagem(e.mensagem());
        return;
    }
    Mensagem(QStringLiteral("Backup realizado com sucesso"));
    // Stored only after success, so a folder that failed does not replace the last good one.
    DMQ->ArqIni.writeString(kBackup, kDestino, pasta);
}

void TFrBackup::RzBitBtn3Click() { reject(); }
