#include "data/UnPesquisa.h"
#include "platform/RegisterWidgets.h"

#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/FocusHandlers.h"
#include "platform/KeyboardConvention.h"
#include "platform/ListModel.h"
#include "platform/TextCompare.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QBrush>

TFrPesquisa *FrPesquisa = nullptr;

// The grid's view of the held rows: codes on the right when numeric, names on the left, even
// record numbers (counting from 1) in the grid colour.
class ListaPesquisaModel : public QAbstractTableModel {
public:
    ListaPesquisaModel(const ListaPesquisa &dados, QObject *parent) : QAbstractTableModel(parent), m_dados(dados) {}
    void setEvenRowColour(const QColor &c) { m_even = c; }
    void recarregar()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_dados.linhas(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row();
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? m_dados.chave(row) : m_dados.nome(row);
        if (role == Qt::BackgroundRole && m_even.isValid() && row % 2 == 1)
            return QBrush(m_even);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(
                Qt::Alignment((index.column() == 0 && m_dados.chaveNumerica(row) ? Qt::AlignRight : Qt::AlignLeft)
                              | Qt::AlignVCenter));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return QString();
        return section == 0 ? QStringLiteral("Código") : section == 1 ? QStringLiteral("Nome") : QVariant();
    }

private:
    const ListaPesquisa &m_dados;
    QColor m_even;
};

TFrPesquisa::TFrPesquisa(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrPesquisa"));
    setWindowTitle(QStringLiteral("Localizar"));

    LbLocalizar = new QLabel(QStringLiteral("Localizar"), this);
    LbLocalizar->setObjectName(QStringLiteral("LbLocalizar"));
    EdPesqNome = new QLineEdit(this);
    EdPesqNome->setObjectName(QStringLiteral("EdPesqNome"));
    LbLocalizar->setBuddy(EdPesqNome);

    m_lista = new ListaPesquisaModel(m_dados, this);
    if (DMQ)
        m_lista->setEvenRowColour(DMQ->clCorGridPar);
    GrResultado = new QTableView(this);
    GrResultado->setObjectName(QStringLiteral("GrResultado"));
    platform::setUpGridView(GrResultado, m_lista, {47, 406});

    BuOk = platform::namedButton(this, "BuOk", QStringLiteral("&Ok"));
    BuAtualizar = platform::namedButton(this, "BuAtualizar", QStringLiteral("&Atualizar"));
    BuCancelar = platform::namedButton(this, "BuCancelar", QStringLiteral("&Cancelar"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {BuOk, BuAtualizar, BuCancelar}) {
        b->setDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbLocalizar);
    layout->addWidget(EdPesqNome);
    layout->addWidget(GrResultado, 1);
    layout->addLayout(buttons);
    // Wide enough for both columns, the row indicator and the scroll bar without a horizontal bar.
    resize(520, 420);

    setTabOrder(EdPesqNome, GrResultado);
    setTabOrder(GrResultado, BuOk);
    setTabOrder(BuOk, BuAtualizar);
    setTabOrder(BuAtualizar, BuCancelar);

    m_focus = new platform::FocusHandlers(this);
    // The name box is emptied whenever it receives the focus; the grid shows its row's name in it.
    m_focus->onEnter(EdPesqNome, [this] {
        EdPesqNome->clear();
        m_textoAceito.clear();
    });
    m_focus->onEnter(GrResultado, [this] { mostrarNomeAtual(); });

    EdPesqNome->installEventFilter(this);
    GrResultado->installEventFilter(this);
    platform::KeyboardConvention::install(this);
    platform::KeyboardConvention::exempt(EdPesqNome);
    connect(EdPesqNome, &QLineEdit::textEdited, this, &TFrPesquisa::EdPesqNomeEdited);
    connect(GrResultado, &QTableView::doubleClicked, this, [this] { BuOkClick(); });
    connect(BuOk, &QPushButton::clicked, this, [this] { BuOkClick(); });
    connect(BuAtualizar, &QPushButton::clicked, this, m_focus->guarded([this] { BuAtualizarClick(); }));
    connect(BuCancelar, &QPushButton::clicked, this, [this] { BuCancelarClick(); });

    TraduzirForm(this);
}

TFrPesquisa *TFrPesquisa::instance() { return platform::createInGlobal(FrPesquisa, platform::outermostWindow()); }

QString TFrPesquisa::LocalizarCliente()
{
    TFrPesquisa *p = instance();
    // QuemChamou is not set here: the search is unfiltered because done() cleared it when the
    // dialog last closed.
    p->Chave = QStringLiteral("COD_CLI");
    p->Nome = QStringLiteral("nome");
    p->Tabela = QStringLiteral("CLIENTE");
    p->CodRetorno.clear();
    p->exec();
    return p->CodRetorno;
}

void TFrPesquisa::Atualizar(bool forcar)
{
    ListaPesquisa::Consulta c{Tabela, Chave, Nome, {}};
    if (QuemChamou == DiasLigacao)
        c.tipo = Condicao;
    try {
        if (forcar)
            m_dados.ler(c);
        else if (!m_dados.atualizar(c)) {
            if (m_lista->rowCount() > 0)
                irPara(0);
            return;
        }
    } catch (const platform::DbError &e) {
        m_dados.limpar();
        m_lista->recarregar();
        platform::showErrorBox(e.message());
        return;
    }
    m_lista->recarregar();
    if (m_lista->rowCount() > 0)
        irPara(0);
}

int TFrPesquisa::localizar(const QString &prefix) const { return m_dados.localizar(prefix); }

int TFrPesquisa::linhaAtual() const
{
    const QModelIndex i = GrResultado->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int TFrPesquisa::linhas() const { return m_lista->rowCount(); }

// The row must exist: callers pass 0 after checking the count, or a result of localizar that is
// not negative.
void TFrPesquisa::irPara(int row)
{
    const QModelIndex i = m_lista->index(row, 0);
    GrResultado->setCurrentIndex(i);
    GrResultado->selectRow(row);
    GrResultado->scrollTo(i);
}

void TFrPesquisa::mostrarNomeAtual()
{
    const int row = linhaAtual();
    EdPesqNome->setText(row >= 0 ? m_dados.nome(row) : QString());
    m_textoAceito = EdPesqNome->text();
}

// Each typed character is accepted only when some name starts with the text it makes, so the
// box never holds a prefix that matches no row.
void TFrPesquisa::EdPesqNomeKeyPress(const QString &typed)
{
    // With "MAR" in the box, typing "i" tries "MARI"; if no name starts so, the box keeps "MAR"
    // and the current row stays.
    const QString p = EdPesqNome->text() + typed.toUpper();
    const int row = localizar(p);
    if (row < 0) {
        platform::dialogs().beep();
        return;
    }
    irPara(row);
    EdPesqNome->setText(p);
    m_textoAceito = p;
}

// Text that did not come key by key (pasted, deleted): deleting needs no search; pasted text
// is taken, in upper case, only when some name starts with it.
void TFrPesquisa::EdPesqNomeEdited(const QString &text)
{
    // Only a cut at the end skips the search: "MARIA" to "MAR" is still a prefix of the same name,
    // and the current row stays. "MARIA" to "ARIA" is searched like pasted text.
    if (text.isEmpty() || (text.size() < m_textoAceito.size() && m_textoAceito.startsWith(text))) {
        m_textoAceito = text;
        return;
    }
    const QString upper = text.toUpper();
    const int row = localizar(upper);
    if (row < 0) {
        platform::dialogs().beep();
        // setText does not emit textEdited, so putting the old text back does not call this slot
        // again.
        EdPesqNome->setText(m_textoAceito);
        return;
    }
    irPara(row);
    if (upper != text)
        EdPesqNome->setText(upper);
    m_textoAceito = upper;
}

bool TFrPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release because the grid moves its current row on the press; the name read now
    // is that of the new row.
    if (event->type() == QEvent::KeyRelease && watched == GrResultado && GrResultado->hasFocus()) {
        mostrarNomeAtual();
        return false;
    }
    if (event->type() != QEvent::KeyPress || watched != EdPesqNome)
        return QDialog::eventFilter(watched, event);
    // The name box keeps Enter and Esc for itself; the rest of the dialog follows the keyboard
    // convention (Enter moves on or presses the focused button, Esc moves back).
    auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        m_focus->moveFocus(GrResultado);
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    const QString t = k->text();
    // Backspace (0x08), Delete (0x7f) and Ctrl or Alt combinations are left to the line edit,
    // whose changes come back through EdPesqNomeEdited.
    const bool typing = !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f
                        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing) {
        EdPesqNomeKeyPress(t);
        // Consumed, or the line edit would insert the character a second time.
        return true;
    }
    return false;
}

void TFrPesquisa::FormShow()
{
    CodRetorno.clear();
    Atualizar();
    m_focus->moveFocus(EdPesqNome, true);
}

void TFrPesquisa::BuOkClick()
{
    const int row = linhaAtual();
    CodRetorno = row >= 0 ? m_dados.chave(row) : QString();
    accept();
}

void TFrPesquisa::BuAtualizarClick()
{
    Atualizar(true);
    m_focus->moveFocus(EdPesqNome, true);
}

void TFrPesquisa::BuCancelarClick() { reject(); }

void TFrPesquisa::done(int r)
{
    // Both accept() and reject() end here. Without this the shared dialog would carry the
    // product-type filter into the next search; Condicao can stay, as it is read only under that
    // filter.
    QuemChamou.clear();
    QDialog::done(r);
}
