/*
 * Shows a customer's photos on two sides, each made of a combo box, a scaled picture and a delete
 * button. FormShow blanks both sides, ListarCombo reads the photos into m_fotos and both combo
 * boxes, and IniciarImagens picks the starting pair. A choice is looked up by photo number in
 * m_fotos, and its file path goes to TFotoImagem, which decodes the file at the current size. A
 * deletion, or a new photo reported through Tag, leads back to ListarCombo, so both sides work
 * from the same list. CodCliente must be set before the window is shown, as the queries use it.
 */
#include "customers/UnFotos.h"

#include "customers/UnCadFotos.h"
#include "data/Mensagem.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

TFrFotos *FrFotos = nullptr;

TFotoImagem::TFotoImagem(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(160, 160);
    // With another policy the pixmap's size would count as the label's size hint, so the layout
    // would follow the picture instead of the picture following the layout.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TFotoImagem::mostrar(const QString &caminho)
{
    m_caminho = caminho;
    desenhar();
}

void TFotoImagem::limpar()
{
    // Forgetting the path keeps a later resize from bringing the picture back.
    m_caminho.clear();
    clear();
}

void TFotoImagem::desenhar()
{
    // contentsRect leaves out the frame, so the picture fits inside the border. The path is kept
    // when decoding fails, so the next resize tries again.
    const QImage img = m_caminho.isEmpty() ? QImage() : LerImagemAjustada(m_caminho, contentsRect().size());
    if (img.isNull())
        clear();
    else
        setPixmap(QPixmap::fromImage(img));
}

void TFotoImagem::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_caminho.isEmpty() && event->oldSize() != event->size())
        desenhar();
}

TFrFotos::TFrFotos(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrFotos"));
    setWindowTitle(QStringLiteral("Fotos"));

    // Builds one side and stores its widgets in the members through the reference parameters, so
    // those pointers are valid only after the two calls below.
    const auto lado = [this](const char *lista, const char *imagem, const char *excluir, QComboBox *&cb,
                             TFotoImagem *&img, QPushButton *&bu) {
        cb = new QComboBox(this);
        cb->setObjectName(QString::fromLatin1(lista));
        cb->setEditable(false);
        img = new TFotoImagem(this);
        img->setObjectName(QString::fromLatin1(imagem));
        bu = platform::namedButton(this, excluir, QStringLiteral("Excluir"));
        auto *v = new QVBoxLayout;
        auto *l = new QLabel(QStringLiteral("Foto"), this);
        l->setBuddy(cb);
        v->addWidget(l);
        v->addWidget(cb);
        v->addWidget(img, 1);
        auto *h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(bu);
        h->addStretch();
        v->addLayout(h);
        return v;
    };
    auto *lados = new QHBoxLayout;
    lados->addLayout(lado("CbFoto1", "Image1", "BuExcluir1", CbFoto1, Image1, BuExcluir1), 1);
    lados->addLayout(lado("CbFoto2", "Image2", "BuExcluir2", CbFoto2, Image2, BuExcluir2), 1);
    BuNova = platform::namedButton(this, "BuNova", QStringLiteral("Nova"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BuNova);
    botoes->addWidget(BuFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lados, 1);
    layout->addLayout(botoes);
    resize(820, 560);

    // activated fires on the user's choice but not on setCurrentIndex. Refilling the lists
    // therefore draws nothing, and IniciarImagens has to call the Select methods itself.
    connect(CbFoto1, &QComboBox::activated, this, [this] { CbFoto1Select(); });
    connect(CbFoto2, &QComboBox::activated, this, [this] { CbFoto2Select(); });
    connect(BuExcluir1, &QPushButton::clicked, this, [this] { BuExcluir1Click(); });
    connect(BuExcluir2, &QPushButton::clicked, this, [this] { BuExcluir2Click(); });
    connect(BuNova, &QPushButton::clicked, this, [this] { BuNovaClick(); });
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrFotos::FormShow()
{
    Image1->limpar();
    Image2->limpar();
    BuExcluir1->setEnabled(false);
    BuExcluir2->setEnabled(false);
    ListarCombo();
    IniciarImagens();
    CbFoto1->setFocus();
}

// Both lists get every photo; an item carries its photo number, so that a row is never found by
// its text.
void TFrFotos::ListarCombo()
{
    struct Lado {
        QComboBox *lista;
        TFotoImagem *imagem;
        QPushButton *excluir;
        int escolhida;
    };
    // Zero stands for no choice, so photo numbers have to be above zero to be restored.
    const auto escolhida = [](QComboBox *lista) {
        return lista->currentIndex() >= 0 ? lista->currentData().toInt() : 0;
    };
    // The choices are read before the lists are cleared, as clear() drops the current row.
    const Lado lados[] = {{CbFoto1, Image1, BuExcluir1, escolhida(CbFoto1)},
                          {CbFoto2, Image2, BuExcluir2, escolhida(CbFoto2)}};
    m_fotos.clear();
    // m_fotos is already empty here, so a failed read leaves both lists empty and both sides
    // blank.
    platform::runOrShowError([&] { m_fotos = ListaFotos(QString::number(CodCliente)); });
    for (const Lado &l : lados) {
        // With photos 1, 2 and 3 listed and 3 chosen, deleting photo 2 moves 3 from row 2 to row
        // 1; the search by number still finds it, and its picture stays as drawn.
        l.lista->clear();
        for (const FotoCliente &f : m_fotos)
            l.lista->addItem(f.texto, f.ordem);
        // A side whose photo is still listed keeps it chosen; one whose photo is gone (deleted
        // on the other side) shows nothing, so that its "Excluir" is not left on a ghost.
        l.lista->setCurrentIndex(l.escolhida > 0 ? l.lista->findData(l.escolhida) : -1);
        if (l.lista->currentIndex() < 0) {
            l.imagem->limpar();
            l.excluir->setEnabled(false);
        }
    }
}

// Starts with the first photo on one side and the last on the other: with four photos, rows 0 and
// 3. A single photo goes to the first side only, so it is not shown twice.
void TFrFotos::IniciarImagens()
{
    if (CbFoto1->count() >= 1) {
        CbFoto1->setCurrentIndex(0);
        CbFoto1Select();
    }
    if (CbFoto2->count() >= 2) {
        CbFoto2->setCurrentIndex(CbFoto2->count() - 1);
        CbFoto2Select();
    }
}

void TFrFotos::mostrarEscolhida(QComboBox *lista, TFotoImagem *imagem, QPushButton *excluir)
{
    if (lista->currentIndex() < 0)
        return;
    const int ordem = lista->currentData().toInt();
    for (const FotoCliente &f : std::as_const(m_fotos)) {
        if (f.ordem != ordem)
            continue;
        // Enabled before the path is known, so a photo without a usable file can still be deleted.
        excluir->setEnabled(true);
        const QString caminho = CaminhoArquivoFoto(f.nomeArq);
        if (caminho.isEmpty())
            imagem->limpar();
        else
            imagem->mostrar(caminho);
        return;
    }
}

void TFrFotos::CbFoto1Select() { mostrarEscolhida(CbFoto1, Image1, BuExcluir1); }
void TFrFotos::CbFoto2Select() { mostrarEscolhida(CbFoto2, Image2, BuExcluir2); }

void TFrFotos::excluirEscolhida(QComboBox *lista, TFotoImagem *imagem, QPushButton *excluir)
{
    if (lista->currentIndex() < 0 || !ConfirmaExclusao())
        return;
    const int ordem = lista->currentData().toInt();
    QString falha;
    // An error ends here with the side unchanged. A text returned in falha is only a warning: the
    // side is still blanked and the lists are read again.
    if (!platform::runOrShowError([&] { falha = ExcluirFoto(QString::number(CodCliente), ordem); }))
        return;
    if (!falha.isEmpty())
        platform::dialogs().message(platform::MessageKind::Warning, platform::applicationTitle(), falha);
    excluir->setEnabled(false);
    imagem->limpar();
    // Without this ListarCombo would take the old row as a choice to restore. The other side, if
    // it showed the same photo, is blanked there.
    lista->setCurrentIndex(-1);
    ListarCombo();
}

void TFrFotos::BuExcluir1Click() { excluirEscolhida(CbFoto1, Image1, BuExcluir1); }
void TFrFotos::BuExcluir2Click() { excluirEscolhida(CbFoto2, Image2, BuExcluir2); }

void TFrFotos::BuNovaClick()
{
    // instance() comes first because the next lines rely on FrCadFotos.
    TFrCadFotos::instance(this)->CodCliente = CodCliente;
    FrCadFotos->exec();
    if (FrCadFotos->Tag == 1)
        ListarCombo();
}
