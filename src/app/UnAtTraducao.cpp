/*
 * Moves the translation dictionary both ways: one action writes the table to a local file, the
 * other downloads a file over that same path and merges it. Both use the path stored by
 * setNomeArquivo, so that call has to come first.
 */
#include "app/UnAtTraducao.h"

#include "app/Dicionario.h"
#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>

TFrAuxTraducao *FrAuxTraducao = nullptr;

QString enderecoDicionario(const QString &baseDownload)
{
    // Resolution drops the text after the last slash of the base before going up: "/x/down/" leads
    // to "/x/AuxTra.txt", but "/x/down" leads to "/AuxTra.txt".
    return QUrl(baseDownload).resolved(QUrl(QStringLiteral("../AuxTra.txt"))).toString();
}

TFrAuxTraducao::TFrAuxTraducao(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrAuxTraducao"));
    setWindowTitle(QStringLiteral("Atualização do Dicionário"));
    auto *row = new QHBoxLayout(this);
    BuGerar = platform::namedButton(this, "BuGerar", QStringLiteral("Gerar"));
    BuAtualizar = platform::namedButton(this, "BuAtualizar", QStringLiteral("Atualizar"));
    row->addWidget(BuGerar);
    row->addWidget(BuAtualizar);
    connect(BuGerar, &QPushButton::clicked, this, &TFrAuxTraducao::GerarArquivo);
    connect(BuAtualizar, &QPushButton::clicked, this, &TFrAuxTraducao::ImportarDicionario);
}

void TFrAuxTraducao::setNomeArquivo(const QString &arquivo) { m_arquivo = arquivo; }

void TFrAuxTraducao::GerarArquivo()
{
    QString erro;
    platform::runOrShowError([&] {
        // A negative result is a failure reported through erro, so it needs its own box inside the
        // wrapper.
        if (GerarArquivoDicionario(m_arquivo, &erro) < 0)
            platform::showErrorBox(erro);
    });
}

void TFrAuxTraducao::ImportarDicionario()
{
    if (!BaixarArquivo(enderecoDicionario(DMQ->AuxCaminhoWEB), m_arquivo)) {
        platform::dialogs().showMessage(QStringLiteral("Arquivo não Encontrado"));
        return;
    }
    // A download that reports success but leaves no file ends here without a message.
    if (!QFileInfo::exists(m_arquivo))
        return;
    platform::runOrShowError([&] { ImportarArquivoDicionario(m_arquivo); });
}

bool TFrAuxTraducao::GravarDados(const QString &codLin, const QString &textoOri, const QString &textoTra)
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::GravarDados(codLin, textoOri, textoTra);
}
