/*
 * Takes in one new photo for the customer in CodCliente. Each showing starts blank; a picked file
 * is checked and previewed before saving is enabled, and the save then requires a date and a
 * description. SalvarFoto does the storing, and its answer either keeps the dialog open with a
 * warning or closes it with Ordem and Tag set for the caller. CodCliente has to be set before the
 * dialog is shown.
 */
#include "customers/UnCadFotos.h"

#include "customers/FotosDados.h"
#include "customers/UnFotos.h"
#include "data/RotData.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/MaskedEdit.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFrCadFotos *FrCadFotos = nullptr;

TFrCadFotos::TFrCadFotos(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrCadFotos"));
    setWindowTitle(QStringLiteral("Cadastro de Fotos"));

    Image1 = new TFotoImagem(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Buabrir = platform::namedButton(this, "Buabrir", QStringLiteral("Abrir"));
    DtFoto = new platform::DateMaskEdit(this);
    DtFoto->setObjectName(QStringLiteral("DtFoto"));
    DtFoto->setMaximumWidth(110);
    EdDescricao = platform::namedEdit(this, "EdDescricao", 240);
    BuSalvar = platform::namedButton(this, "BuSalvar", QStringLiteral("Salvar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));

    auto *campos = new QGridLayout;
    auto *lData = new QLabel(QStringLiteral("Data da Foto"), this);
    lData->setBuddy(DtFoto);
    auto *lDesc = new QLabel(QStringLiteral("Descrição"), this);
    lDesc->setBuddy(EdDescricao);
    campos->addWidget(Buabrir, 0, 0);
    campos->addWidget(lData, 1, 0);
    campos->addWidget(DtFoto, 1, 1, Qt::AlignLeft);
    campos->addWidget(lDesc, 2, 0);
    campos->addWidget(EdDescricao, 2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BuSalvar);
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(480, 520);

    setTabOrder(Buabrir, DtFoto);
    setTabOrder(DtFoto, EdDescricao);
    setTabOrder(EdDescricao, BuSalvar);
    setTabOrder(BuSalvar, BuFechar);

    platform::KeyboardConvention::install(this);
    m_focus = new platform::FocusHandlers(this);
    // The date is checked each time its box is left. The description is checked only by
    // BuSalvarClick.
    m_focus->onExitCheck(DtFoto, [this] { return DtFotoExit(); });
    connect(Buabrir, &QPushButton::clicked, this, m_focus->guarded([this] { BuabrirClick(); }));
    connect(BuSalvar, &QPushButton::clicked, this, m_focus->guarded([this] { BuSalvarClick(); }));
    m_focus->onWayOut(BuFechar, [this] { reject(); });
}

void TFrCadFotos::FormShow()
{
    // The number depends on CodCliente, which is why the customer must be known by now.
    platform::runOrShowError([&] { Ordem = ProximaOrdemFoto(QString::number(CodCliente)); });
    Image1->limpar();
    m_arquivo.clear();
    // Reset at the start so that closing without a save leaves 0, even if the previous showing
    // saved a photo.
    Tag = 0;
    DtFoto->setDate(QDate());
    EdDescricao->clear();
    // Stays disabled until BuabrirClick has accepted a file, matching the m_arquivo just cleared.
    BuSalvar->setEnabled(false);
    m_focus->moveFocus(Buabrir);
}

void TFrCadFotos::aviso(const QString &texto)
{
    platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(), texto);
}

// A chosen file that is no picture, or too large, is refused before anything can be saved.
void TFrCadFotos::BuabrirClick()
{
    const QString arquivo = platform::dialogs().openFileName(
        QStringLiteral("Abrir"), platform::AppPaths::programFolder(),
        QStringLiteral("Figuras (*.jpg *.jpeg *.png *.bmp *.gif);;Todos os arquivos (*)"));
    // An empty name means the file dialog was cancelled; a picture chosen earlier stays in place.
    if (arquivo.isEmpty())
        return;
    // ConfereArquivoFoto answers with the reason for refusal, and an empty text means the file is
    // accepted. A refusal returns before m_arquivo or the preview changes, so the two keep
    // referring to the same earlier file.
    if (const QString motivo = ConfereArquivoFoto(arquivo); !motivo.isEmpty()) {
        aviso(motivo);
        return;
    }
    m_arquivo = arquivo;
    Image1->mostrar(arquivo);
    BuSalvar->setEnabled(true);
}

// A blank date lets the focus go, so the fields can be filled in any order. BuSalvarClick is what
// insists on a date.
bool TFrCadFotos::DtFotoExit() { return DtFoto->isBlank() || ValidaData(DtFoto->maskedText()); }

void TFrCadFotos::BuSalvarClick()
{
    if (m_arquivo.isEmpty())
        return;
    if (DtFoto->isBlank()) {
        aviso(QStringLiteral("Informe a data da Foto"));
        m_focus->moveFocus(DtFoto);
        return;
    }
    if (!DtFoto->date().isValid()) {
        // The date is already known to be invalid here, so the result of ValidaData is not used.
        ValidaData(DtFoto->maskedText());
        m_focus->moveFocus(DtFoto);
        return;
    }
    if (platform::trimBlanks(EdDescricao->text()).isEmpty()) {
        aviso(QStringLiteral("Informe a descrição da foto"));
        m_focus->moveFocus(EdDescricao);
        return;
    }
    // On an error the dialog stays open with file, date and description untouched, so the user can
    // try again.
    const FotoSalva salva = SalvarFoto(QString::number(CodCliente), DtFoto->date(), EdDescricao->text(), m_arquivo);
    if (!salva.ok()) {
        aviso(salva.erro);
        return;
    }
    // Replaces the number computed at showing with the one really used. If FormShow got 7 but the
    // save took 8, the caller reads 8.
    Ordem = salva.ordem;
    // The only place that sets 1, and it comes before accept so that the caller finds it when the
    // dialog returns.
    Tag = 1;
    accept();
}
