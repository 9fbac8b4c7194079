/*
 * Builds the main window from one table of rows, kMenuActions: each row names a page, a group, a
 * caption, an icon and the handler that a click runs. The constructor makes all the actions and
 * the empty ribbon pages, and criarPagina adds a page's buttons when the ribbon asks for them.
 * FormCreate then applies language and date, and the first show event runs FormShow for colours
 * and picture, which queues the reminder counts and the first-run check. Since pages can be built
 * before or after these steps, the flags m_traduzida and m_mostrada tell criarPagina which of them
 * a late page must catch up on. Most handlers just open another window modally through its
 * instance().
 */
#include "app/UnMenu2.h"

#include "app/AtalhosCliente.h"
#include "app/UnConfig.h"
#include "app/UnOpcaoes.h"
#include "app/UnSobre.h"
#include "customers/UnAcompanhamento.h"
#include "customers/UnCadDias.h"
#include "customers/UnCadKVZ.h"
#include "customers/UnCliente.h"
#include "customers/UnEquipe.h"
#include "customers/UnFotos.h"
#include "customers/UnTreeOrganizacao.h"
#include "customers/Unindicacao.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/LazyIcon.h"
#include "platform/ProgramStyle.h"
#include "platform/Ribbon.h"
#include "platform/Text.h"
#include "platform/TrimBlanks.h"
#include "sales/UnAuxVenda.h"
#include "sales/UnCadProduto.h"
#include "sales/UnCheque.h"
#include "sales/UnDespesas.h"
#include "sales/UnGerarDOC.h"
#include "sales/UnMovimento.h"
#include "sales/UnVendaExterno.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// Q_INIT_RESOURCE declares a function where it is expanded, so this wrapper has to stay outside
// the unnamed namespace below. The call matters when the resources are linked from a static
// library, where the linker may otherwise drop them.
static void initResources() { Q_INIT_RESOURCE(app); }

TFrMenu2 *FrMenu2 = nullptr;

namespace {

// Settings section shared by FormCreate, FormShow and MudarCor: "CodCorMenu" holds the style
// number and "CorMenu" the caption of the colour button.
const QString kAparencia = QStringLiteral("Aparencia");

using M = TFrMenu2;

// clang-format off
const QList<MenuAction> kMenuActions = {
    // action, page, group, caption, hint, icon, button, handler
    {"AcCadClientes", "Cadastro", "Cadastro", "Cliente", "", "contact-new", "", &M::AcCadClientesExecute},
    {"AcCadProdutos", "Cadastro", "Cadastro", "Produto", "", "package-x-generic", "", &M::AcCadProdutosExecute},
    {"AcCadKVZ", "Cadastro", "Cadastro", "KVZ", "", "x-office-calendar", "", &M::AcCadKVZExecute},
    {"AcCadCheque", "Cadastro", "Cadastro", "Cheque", "", "emblem-documents", "", &M::AcCadChequeExecute},
    {"AcCadEquipe", "Cadastro", "Cadastro", "Equipe", "", "system-users", "", &M::AcCadEquipeExecute},
    {"AcCadDiasLigacao", "Cadastro", "Cadastro", "Dias Ligação", "", "call-start", "", &M::AcCadDiasLigacaoExecute},
    {"AcSair", "Cadastro", "Operações", "Sair", "", "application-exit", "", &M::AcSairExecute},
    {"AcCompra", "Cadastro", "Lançamentos", "Compra", "", "emblem-package", "", &M::AcCompraExecute},
    {"AcReceita", "Cadastro", "Lançamentos", "Receita", "", "list-add", "", &M::AcReceitaExecute},
    {"AcVenda", "Cadastro", "Lançamentos", "Venda", "", "emblem-default", "", &M::AcVendaExecute},
    {"AcMontarPedido", "Cadastro", "Lançamentos", "Montar Pedido", "", "edit-paste", "", &M::AcMontarPedidoExecute},
    {"AcGerarDOC", "Cadastro", "Lançamentos", "Gerar DOC", "", "x-office-document", "", &M::AcGerarDOCExecute},
    {"AcDespesa", "Cadastro", "Lançamentos", "Despesa", "", "list-remove", "", &M::AcDespesaExecute},

    {"AcRelEmailCadastrados", "Relatórios", "Lista E-Mail", "Cadastrados", "", "emblem-mail", "", &M::AcRelEmailCadastradosExecute},
    {"AcRelEmailExcel", "Relatórios", "Lista E-Mail", "Excel", "", "x-office-spreadsheet", "", &M::AcRelEmailExcelExecute},
    {"AcRelProEntregar", "Relatórios", "Produtos", "Entregar", "", "system-software-install", "", &M::AcRelProEntregarExecute},
    {"AcRelEstoque", "Relatórios", "Produtos", "Estoque", "", "x-package-repository", "", &M::AcRelEstoqueExecute},
    {"AcRelEstoqueMinimo", "Relatórios", "Produtos", "Mínimo", "Estoque Mínimo", "dialog-warning", "", &M::AcRelEstoqueMinimoExecute},
    {"AcSair", "Relatórios", "", "Sair", "", "application-exit", "BuSairRelatorios", &M::AcSairExecute},
    {"AcRelClientes", "Relatórios", "Clientes", "Clientes", "", "x-office-address-book", "", &M::AcRelClientesExecute},
    {"AcRelEtiquetas", "Relatórios", "Clientes", "Etiquetas", "", "printer", "", &M::AcRelEtiquetasExecute},
    {"AcRelCheques", "Relatórios", "Clientes", "Cheques", "", "accessories-text-editor", "", &M::AcRelChequesExecute},
    {"AcRelBoletos", "Relatórios", "Clientes", "Boletos", "", "document-print-preview", "", &M::AcRelBoletosExecute},
    {"AcRelIndicacao", "Relatórios", "Indicações", "Indicações", "", "emblem-favorite", "", &M::AcRelIndicacaoExecute},
    {"AcRelIndicacaoCidades", "Relatórios", "Indicações", "por Cidade", "", "mark-location", "", &M::AcRelIndicacaoCidadesExecute},

    {"AcRelAniverContrato", "Relatórios 2", "Organização", "Aniversários de Contrato", "", "appointment-soon", "", &M::AcRelAniverContratoExecute},
    {"AcRelOrganizacao", "Relatórios 2", "Organização", "Organização", "", "network-workgroup", "", &M::AcRelOrganizacaoExecute},
    {"AcRelOrganizacaoNavegacao", "Relatórios 2", "Organização", "Navegação", "", "system-file-manager", "", &M::AcRelOrganizacaoNavegacaoExecute},
    {"AcRelDespesas", "Relatórios 2", "Receitas", "Despesas", "", "go-down", "", &M::AcRelDespesasExecute},
    {"AcRelReceitaMes", "Relatórios 2", "Receitas", "Receita Mês", "", "go-up", "", &M::AcRelReceitaMesExecute},
    {"AcRelReceitaAno", "Relatórios 2", "Receitas", "Receita Ano", "", "x-office-presentation", "", &M::AcRelReceitaAnoExecute},
    {"AcRelVendasPro", "Relatórios 2", "Vendas", "por Produto", "", "package-x-generic", "", &M::AcRelVendasProExecute},
    {"AcRelVendas", "Relatórios 2", "Vendas", "Vendas", "", "x-office-spreadsheet", "", &M::AcRelVendasExecute},
    {"AcRelVendasCli", "Relatórios 2", "Vendas", "por Cliente", "", "avatar-default", "", &M::AcRelVendasCliExecute},
    {"AcRelQuorvacash", "Relatórios 2", "Vendas", "Quorvacash Válidos", "", "trophy-gold", "", &M::AcRelQuorvacashExecute},
    {"AcSair", "Relatórios 2", "", "Sair", "", "application-exit", "BuSairRelatorios2", &M::AcSairExecute},

    {"AcSobre", "Sistema", "Sistema", "Sobre", "", "help-about", "", &M::AcSobreExecute},
    {"AcOpcoes", "Sistema", "Sistema", "Opções", "", "preferences-desktop-wallpaper", "", &M::AcOpcoesExecute},
    {"AcRestaurarBackup", "Sistema", "Sistema", "Restaurar Backup", "", "document-revert", "", &M::AcRestaurarBackupExecute},
    {"AcConfiguracao", "Sistema", "Sistema", "Configuração", "", "preferences-system", "", &M::AcConfiguracaoExecute},
    {"AcBackup", "Sistema", "Sistema", "Backup", "", "document-save", "", &M::AcBackupExecute},
    {"AcSair", "Sistema", "", "Sair", "", "application-exit", "BuSairSistema", &M::AcSairExecute},
    {nullptr, "Sistema", "Aparência", "Cor", "", "preferences-desktop-theme", "AdvGlowMenuButton1", nullptr},
    {"AcBaixarSistema", "Sistema", "Atualização", "Baixar Sistema", "", "software-update-available", "BuAtualizarSistema", &M::AcBaixarSistemaExecute},
    {"AcBaixarPrecos", "Sistema", "Atualização", "Baixar Preços", "", "emblem-downloads", "BuAtualizarPreco", &M::AcBaixarPrecosExecute},
    {"AcAtualizarPrecos", "Sistema", "Atualização", "Atualizar Preços", "", "view-refresh", "", &M::AcAtualizarPrecosExecute},
};
// clang-format on

QString u(const char *s) { return QString::fromUtf8(s); }

// The main window's picture: the program's own is decoded when the label is first painted, not
// while the window is made; a picture set or cleared before that replaces it.
class FiguraPrincipal : public QLabel {
public:
    FiguraPrincipal(const QString &padrao, QWidget *parent) : QLabel(parent), m_padrao(padrao) {}
    // Call this before setting or clearing the picture. While a path is still pending, the first
    // paint would put the program's own picture over the new one. Once that paint has happened the
    // path is already empty and the call changes nothing.
    void semPadrao() { m_padrao.clear(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The exchange empties the path as it hands it over, so the picture is decoded once, and
        // the repaint that setPixmap requests finds nothing left to load. The base class then
        // draws the new pixmap within this same paint.
        if (!m_padrao.isEmpty())
            setPixmap(QPixmap::fromImage(platform::readImage(std::exchange(m_padrao, QString()))));
        QLabel::paintEvent(event);
    }

private:
    QString m_padrao;
};

// The ribbon colours of colour style 0, 1 or 2.
platform::RibbonColors coresDoEstilo(int estilo)
{
    // Anything other than 0 or 1 gives silver, so the range is for the callers to check:
    // FormCreate and MudarCor both test for 0 to 2 first.
    return estilo == 0   ? platform::Ribbon::blueColors()
           : estilo == 1 ? platform::Ribbon::blackColors()
                         : platform::Ribbon::silverColors();
}

// Turns a table name into a resource path: "contact-new" becomes ":/icons/contact-new.png".
QIcon iconNamed(const char *name) { return platform::lazyIcon(QStringLiteral(":/icons/%1.png").arg(u(name))); }

} // namespace

const QList<MenuAction> &menuActions() { return kMenuActions; }

// The position is the style number: index 0 goes with the blue colours, 1 with black and 2 with
// silver in coresDoEstilo. The index is also stored in the menu items and in the settings, so a
// new order here would pair names with the wrong colours.
QStringList nomesEstilos() { return {QStringLiteral("Azul"), QStringLiteral("Preto"), QStringLiteral("Prateado")}; }

// Gives the text of the question and asks nothing itself.
QString perguntaBaixarPrecos(const QDateTime &ultimaAtualizacao)
{
    // The first day of 2000 stands for "prices never updated"; the time of day is ignored in the
    // test.
    if (ultimaAtualizacao.date() == QDate(2000, 1, 1))
        return QStringLiteral("Você ainda não Atualizou os Preços, Confirma a Atualização");
    // HH is the 24-hour clock, so two in the afternoon reads 14:00. An invalid date-time also ends
    // up here and leaves the place of the date empty.
    return QStringLiteral("Última Atualização de Preços foi em ")
           + ultimaAtualizacao.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
           + QStringLiteral(", Confirma a Atualização");
}

TFrMenu2::TFrMenu2(QWidget *parent) : GlobalWindow(parent)
{
    // Has to come before anything below asks for a ":/" path, beginning with the window icon.
    initResources();
    setObjectName(QStringLiteral("FrMenu2"));
    // No caption of its own: the title bar shows the application's title, set here because
    // Qt no longer appends it to window titles.
    setWindowTitle(platform::applicationTitle());
    setWindowIcon(QIcon(QPixmap::fromImage(platform::readImage(QStringLiteral(":/icons/quorvanta.png")))));
    resize(1024, 700);

    auto *central = new QWidget(this);
    central->setFocusPolicy(Qt::StrongFocus);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ribbon = new platform::Ribbon(central);
    m_ribbon->setTitle(QStringLiteral("Sistema de Controle Quorvanta"));
    column->addWidget(m_ribbon);

    auto *area = new QHBoxLayout;
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    area->addWidget(criarLembretes());
    // CarregarFigura casts this label back to FiguraPrincipal without a check, so it must be
    // created as that class even though the member is used as a plain label.
    ImagemPrincipal = new FiguraPrincipal(QStringLiteral(":/images/fundo.png"), central);
    ImagemPrincipal->setObjectName(QStringLiteral("ImagemPrincipal"));
    ImagemPrincipal->setAlignment(Qt::AlignCenter);
    ImagemPrincipal->setStyleSheet(QStringLiteral("#ImagemPrincipal { background: #eef1f4; }"));
    // A picture larger than the window is cut at the edges rather than growing the window.
    ImagemPrincipal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ImagemPrincipal->setMinimumSize(1, 1);
    area->addWidget(ImagemPrincipal, 1);
    column->addLayout(area, 1);
    setCentralWidget(central);

    criarRibbon();
    // The sale forms cannot reach the reports' layer: the credit statement comes through here.
    TFrVendaExterno::AbrirExtratoQuorvaCash = [this](int codCli) { AbrirExtratoQuorvaCash(codCli); };

    // Four empty panels; nothing writes to them.
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
    bar->setSizeGripEnabled(true);
    for (const int width : {80, 100, 130, 146}) {
        auto *panel = new QLabel(bar);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
    }
    setStatusBar(bar);
}

// The function stored in the constructor captures this window. Clearing it here keeps a sale form
// from calling into a destroyed window.
TFrMenu2::~TFrMenu2() { TFrVendaExterno::AbrirExtratoQuorvaCash = nullptr; }

// Goes through the table twice. The first pass makes the actions and the colour menu, the second
// the pages; this order matters because criarPagina looks up the actions and PmEstilo when it
// fills a page.
void TFrMenu2::criarRibbon()
{
    // Every action now, so that the window's action list is whole; the buttons of a page when
    // the page is first shown.
    for (const MenuAction &row : kMenuActions) {
        // The row without an action name is the colour button, which opens a menu instead of
        // running a handler.
        if (!row.action) {
            PmEstilo = new QMenu(this);
            PmEstilo->setObjectName(QStringLiteral("PmEstilo"));
            const QStringList nomes = nomesEstilos();
            for (int i = 0; i < nomes.size(); ++i) {
                QAction *item = PmEstilo->addAction(nomes.at(i));
                // Gives the object names "Azul1", "Preto1" and "Prateado1".
                item->setObjectName(nomes.at(i) + QStringLiteral("1"));
                item->setData(i); // the item's Tag
                // The items share one slot, which tells them apart by the number stored in the
                // item's data.
                connect(item, &QAction::triggered, this, &TFrMenu2::Office2003Blue1Click);
            }
            // The table's "Cor" is the starting caption and also the fallback in FormShow when no
            // caption was saved.
            m_legendaCor = u(row.caption);
            continue;
        }
        // AcSair appears in four rows, one for each page. The first row creates the action and the
        // others reuse it, so disabling or renaming it affects all its buttons together.
        if (action(u(row.action)))
            continue;
        auto *a = new QAction(iconNamed(row.icon), u(row.caption), this);
        a->setObjectName(u(row.action));
        // An empty hint falls back to the caption. The minimum stock report has its own: its
        // caption is "Mínimo" and its hint "Estoque Mínimo".
        const QString hint = *row.hint ? u(row.hint) : u(row.caption);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setEnabled(row.execute != nullptr);
        if (row.execute)
            connect(a, &QAction::triggered, this, row.execute);
        addAction(a);
        m_actions << a;
    }
    platform::RibbonPage *p = nullptr;
    for (const MenuAction &row : kMenuActions) {
        // A page begins where the page name differs from that of the row before, which makes four
        // pages from the present table. Rows of one page must stay together: a stray row further
        // down would open a second tab with the same title, and criarPagina, which selects by
        // title, would fill both with the same buttons.
        if (!p || u(row.page) != p->title())
            p = m_ribbon->addPage(u(row.page), [this](platform::RibbonPage *built) { criarPagina(built); });
        // Remembered so that botaoCor can build this page before the user has opened it.
        if (!row.action)
            m_paginaCor = p;
    }
}

// Fills one page from the table rows whose page name equals its title. The title therefore has to
// remain the table's own text, untranslated.
void TFrMenu2::criarPagina(platform::RibbonPage *p)
{
    QString group;
    platform::RibbonGroup *g = nullptr;
    for (const MenuAction &row : kMenuActions) {
        if (u(row.page) != p->title())
            continue;
        // A group starts when the name changes between neighbouring rows of the page, so the row
        // order decides the layout. The test on g covers a page whose first group has an empty
        // name, which would otherwise look equal to the empty start value.
        if (!g || u(row.group) != group) {
            group = u(row.group);
            g = p->addGroup(group);
        }
        if (!row.action) {
            // Takes the current caption rather than the row's: if MudarCor ran before this page
            // was built, the button starts with the style's name, such as "Preto", and not with
            // "Cor".
            m_botaoCor = g->addMenuButton(m_legendaCor, iconNamed(row.icon), PmEstilo, u(row.button));
            continue;
        }
        // The button name from the table is what tells apart buttons that share an action, and
        // what esconderDownloads searches for. Renaming one in the table means changing it there
        // too.
        g->addAction(action(u(row.action)), *row.button ? u(row.button) : QString());
    }
    // A page built after FormCreate missed the translation of the whole window, and one built
    // after the first show missed the hiding of the download buttons. Each is made up here for
    // this page alone.
    if (m_traduzida)
        TraduzirForm(p);
    if (m_mostrada)
        esconderDownloads(p);
}

// The price download and the program update cannot be started from the window.
void TFrMenu2::esconderDownloads(QWidget *root)
{
    // A button whose page is not built yet is not found and is skipped; criarPagina calls this
    // again once the page exists.
    for (const char *name : {"BuAtualizarPreco", "BuAtualizarSistema"})
        if (QWidget *b = root->findChild<QWidget *>(QLatin1String(name)))
            b->setVisible(false);
}

// Keeps the caption even when the button does not exist yet, so that criarPagina can use it later.
void TFrMenu2::legendaCor(const QString &caption)
{
    m_legendaCor = caption;
    if (m_botaoCor)
        m_botaoCor->setCaption(caption);
}

QWidget *TFrMenu2::criarLembretes()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PnLembretes"));
    panel->setFixedWidth(220);
    panel->setStyleSheet(
        QStringLiteral("#PnLembretes { background: #f3f5f8; border-right: 1px solid #d0d6de; }"
                       "#PnLembretes QLabel[header=\"true\"] { background: #e3e8ef; color: #2b3440; font-weight: 600;"
                       " padding: 5px 8px; border-bottom: 1px solid #d0d6de; }"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    auto header = [panel](const QString &text) {
        auto *l = new QLabel(text, panel);
        // The style sheet above selects header labels by this property, so it must keep the name
        // "header" and the value true.
        l->setProperty("header", true);
        return l;
    };
    column->addWidget(header(QStringLiteral("Lembretes")));
    RzGpLembretes = new QWidget(panel);
    RzGpLembretes->setObjectName(QStringLiteral("RzGpLembretes"));
    auto *items = new QVBoxLayout(RzGpLembretes);
    items->setContentsMargins(6, 6, 6, 6);
    items->setSpacing(2);
    // The items get their captions and counts from the reminder refresh.
    const QStringList captions = {QStringLiteral("Aniversários"),
                                  QStringLiteral("Ligações"),
                                  QStringLiteral("Acompanhamento"),
                                  QStringLiteral("Cheques"),
                                  QStringLiteral("Entrega de Produto"),
                                  QStringLiteral("Contatos Agendados"),
                                  QStringLiteral("Aniversário de Contrato"),
                                  QStringLiteral("Fazer Pedido"),
                                  QStringLiteral("Postais")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *item = new QToolButton(RzGpLembretes);
        // The names run from RzGpLembretesItems0 to RzGpLembretesItems8, in the order of the
        // captions. That index also pairs each item with its entry in the list of clicks below.
        item->setObjectName(QStringLiteral("RzGpLembretesItems%1").arg(i));
        item->setText(captions.at(i));
        item->setAutoRaise(true);
        item->setToolButtonStyle(Qt::ToolButtonTextOnly);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        item->setEnabled(false);
        item->setVisible(false);
        items->addWidget(item);
    }
    // Matched to the captions by position. Entries 2, 5 and 7 ("Acompanhamento", "Contatos
    // Agendados" and "Fazer Pedido") are null and get no click handler, but they must stay in the
    // list or the later handlers would move to the wrong items.
    const QList<void (TFrMenu2::*)()> clicks = {&TFrMenu2::RzGpLembretesItems0Click,
                                                &TFrMenu2::RzGpLembretesItems1Click,
                                                nullptr,
                                                &TFrMenu2::RzGpLembretesItems3Click,
                                                &TFrMenu2::RzGpLembretesItems4Click,
                                                nullptr,
                                                &TFrMenu2::RzGpLembretesItems6Click,
                                                nullptr,
                                                &TFrMenu2::RzGpLembretesItems8Click};
    for (int i = 0; i < clicks.size(); ++i)
        if (clicks.at(i))
            connect(itemLembrete(i), &QToolButton::clicked, this, clicks.at(i));
    column->addWidget(RzGpLembretes);

    column->addWidget(header(QStringLiteral("Data Lembretes")));
    DtLembretes = new QDateEdit(panel);
    DtLembretes->setObjectName(QStringLiteral("DtLembretes"));
    DtLembretes->setDisplayFormat(QStringLiteral("dddd dd/MM/yyyy"));
    DtLembretes->setCalendarPopup(true);
    // Recount when a date is complete (Enter, leaving the edit, the calendar, the arrows), not
    // at every digit typed.
    DtLembretes->setKeyboardTracking(false);
    connect(DtLembretes, &QDateEdit::dateChanged, this, &TFrMenu2::DtLembretesChange);
    auto *dateBox = new QVBoxLayout;
    dateBox->setContentsMargins(8, 8, 8, 8);
    dateBox->addWidget(DtLembretes);
    column->addLayout(dateBox);
    column->addStretch(1);
    return panel;
}

// Finds an action by its table name and returns null when there is none. FormShow and
// PrimeiraExecucao use the result without a test, so the names they pass must exist in
// kMenuActions.
QAction *TFrMenu2::action(const QString &name) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == name)
            return a;
    return nullptr;
}

// The button exists only once its page is built, so the page is built first and the member read
// afterwards, when criarPagina has set it.
QToolButton *TFrMenu2::botaoCor() const
{
    if (m_paginaCor)
        m_paginaCor->build();
    return m_botaoCor;
}

void TFrMenu2::FormCreate()
{
    m_ribbon->setCurrentPage(0);
    {
        // Setting the date is not a change of the user's: the reminders are counted once, right
        // after the window is first shown.
        const QSignalBlocker quiet(DtLembretes);
        DtLembretes->setDate(platform::Clock::today());
    }
    DMQ->Lingua = DMQ->ArqIni.readInteger(QStringLiteral("Traducao"), QStringLiteral("Lingua"), 0);
    TraduzirForm(this);
    // Set after the pass over the window: pages built up to now were translated by it, and later
    // ones are translated by criarPagina.
    m_traduzida = true;
    // The page tabs are not widgets of their own; with no language this only trims.
    if (DMQ->Lingua != 0) {
        QTabBar *tabs = m_ribbon->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, Traduzir(tabs->tabText(i)));
    }
    // The saved colour style's ribbon colours in place before the window is first painted, so
    // that the ribbon's style sheet is applied once; showing the window applies the style itself.
    if (const int estilo = DMQ->ArqIni.readInteger(kAparencia, QStringLiteral("CodCorMenu"), 0);
        estilo >= 0 && estilo <= 2)
        m_ribbon->setColors(coresDoEstilo(estilo));
}

void TFrMenu2::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The window is shown once; later show events (restoring from the task bar) change nothing.
    if (!m_mostrada) {
        // Set before FormShow runs, so that a show event arriving meanwhile does not start it
        // again and a page built during it already hides its download buttons.
        m_mostrada = true;
        FormShow();
    }
}

void TFrMenu2::FormShow()
{
    // MudarCor replaces this caption with the style's name when the saved number is 0 to 2. With
    // another number, say 5, the saved caption stays and the ribbon colours are left as they are.
    legendaCor(DMQ->ArqIni.readString(kAparencia, QStringLiteral("CorMenu"), m_legendaCor));
    MudarCor(DMQ->ArqIni.readInteger(kAparencia, QStringLiteral("CodCorMenu"), 0));

    // Reaches the pages built so far. The two actions are disabled as well, so they cannot be
    // triggered by another route than the hidden buttons.
    esconderDownloads(m_ribbon);
    action(QStringLiteral("AcBaixarSistema"))->setEnabled(false);
    action(QStringLiteral("AcBaixarPrecos"))->setEnabled(false);

    CarregarFigura();
    centralWidget()->setFocus();

    // After the window is up: the reminder counts, whose statements grow with the data, do not
    // hold back its first paint (until they run the items are hidden, so none shows a count that
    // is not the date's), and the configuration opens on top of a painted window.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The window's map request goes out first rather than waiting in the display
            // connection's buffer behind the counts.
            QGuiApplication::sync();
            AtualizaLembretes();
        },
        Qt::QueuedConnection);
    // Qt delivers queued calls to one object in the order they were posted, so the counts are done
    // before a first start opens the configuration, which holds this call until it is closed.
    QMetaObject::invokeMethod(this, &TFrMenu2::PrimeiraExecucao, Qt::QueuedConnection);
}

// Applies a style and saves it, both for the menu's choice and for the saved style at start. A
// number outside 0 to 2 changes neither colours nor caption and is just written back.
void TFrMenu2::MudarCor(int estilo)
{
    if (estilo >= 0 && estilo <= 2) {
        // Comes before the write of "CorMenu", which saves the m_legendaCor that this call sets.
        legendaCor(nomesEstilos().at(estilo));
        const platform::RibbonColors cores = coresDoEstilo(estilo);
        m_ribbon->setColors(cores);
        platform::setFocusFrameColor(cores.focus);
        DMQ->ArqIni.writeString(kAparencia, QStringLiteral("CorMenu"), m_legendaCor);
    }
    DMQ->ArqIni.writeInteger(kAparencia, QStringLiteral("CodCorMenu"), estilo);
}

void TFrMenu2::Office2003Blue1Click()
{
    // sender() is set while a signal is being delivered, so a direct call of this slot finds no
    // item and does nothing.
    if (auto *item = qobject_cast<QAction *>(sender()))
        MudarCor(item->data().toInt());
}

// Option 1 means no picture and option 2 the user's file. Other values leave the label untouched,
// which at start means the program's own picture.
void TFrMenu2::CarregarFigura()
{
    const int opcao = DMQ->ArqIni.readInteger(QStringLiteral("Figura"), QStringLiteral("Opcao"), 0);
    if (opcao == 1) {
        // Without this the clear would not last: the first paint would still load the program's
        // picture.
        static_cast<FiguraPrincipal *>(ImagemPrincipal)->semPadrao();
        ImagemPrincipal->clear();
        return;
    }
    if (opcao != 2)
        return;
    const QString local =
        DMQ->ArqIni.readString(QStringLiteral("Figura"), QStringLiteral("Local"), QString()).trimmed();
    // An empty path or one that is not an existing file is passed over without a message, and the
    // present picture stays. The message below is for a file that exists but cannot be read as an
    // image.
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return;
    QImageReader reader(local);
    // Applies the orientation stored in the file, so a photo taken with the camera turned appears
    // upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        platform::showErrorBox(QStringLiteral("Não foi possível abrir a figura \"%1\": o arquivo não é uma "
                                              "imagem que o programa reconheça (%2). A figura da tela "
                                              "principal não foi alterada.")
                                   .arg(QDir::toNativeSeparators(local), reader.errorString()));
        return;
    }
    // Reached once the image has been read, so a failed read leaves the pending picture of the
    // program in place.
    static_cast<FiguraPrincipal *>(ImagemPrincipal)->semPadrao();
    ImagemPrincipal->setPixmap(QPixmap::fromImage(image));
}

// "Ordem" counts the starts. At 0 the configuration opens, and 1 is written after it closes; from
// then on each start adds one and opens nothing. If the program ends while that dialog is open,
// the count stays 0 and the next start opens it again.
void TFrMenu2::PrimeiraExecucao()
{
    const int n = DMQ->ArqIni.readInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), 0);
    if (n == 0)
        action(QStringLiteral("AcConfiguracao"))->trigger();
    DMQ->ArqIni.writeInteger(QStringLiteral("Config"), QStringLiteral("Ordem"), n + 1);
    // The start's settings, held since the data module's start, in one write with the counter.
    DMQ->ArqIni.releaseWrites();
}

void TFrMenu2::AcSairExecute() { close(); }

void TFrMenu2::AcSobreExecute() { TFrSobre::instance(this)->exec(); }

void TFrMenu2::AcCadClientesExecute()
{
    // A null FrCliente means the customer window has not been created yet. The shortcuts are
    // connected at that moment, so that later openings of the same window do not connect them a
    // second time.
    if (!FrCliente)
        LigarAtalhosCliente(*TFrCliente::instance(this));
    FrCliente->exec();
}

void TFrMenu2::AcCadEquipeExecute() { TFrEquipe::instance(this)->exec(); }

void TFrMenu2::AcRelOrganizacaoNavegacaoExecute() { TFrListaTreeEquipe::instance(this)->exec(); }

void TFrMenu2::AcCadKVZExecute() { TFrCadKVZ::instance(this)->exec(); }

void TFrMenu2::AcVendaExecute() { TFrAuxVenda::instance()->exec(); }

void TFrMenu2::AcReceitaExecute() { TFrMovimento::instance(this)->exec(); }

void TFrMenu2::AcDespesaExecute() { TFrDespesas::instance(this)->exec(); }

// "Menu" in mixed case: the cheque window compares it exactly (it is not the registers' "MENU").
void TFrMenu2::AcCadChequeExecute()
{
    TFrCheque::instance(this)->QuemChamou = QStringLiteral("Menu");
    FrCheque->exec();
}

void TFrMenu2::AcGerarDOCExecute()
{
    TFrGerarDOC *f = TFrGerarDOC::instance(this);
    // The caller's name is cleared before each opening, as the instance may still hold the one
    // from an earlier use.
    f->QuemChamou.clear();
    f->exec();
}

void TFrMenu2::AcCadDiasLigacaoExecute()
{
    TFrCadastroDias *f = TFrCadastroDias::instance();
    f->QuemChamou = QStringLiteral("MENU");
    f->exec();
}

void TFrMenu2::AcCadProdutosExecute()
{
    // The caller is set before exec, which does not return until the window closes.
    TFrCadastroProduto::instance(this)->QuemChamou = QStringLiteral("MENU");
    FrCadastroProduto->exec();
}

void TFrMenu2::AcOpcoesExecute()
{
    TFrOpcoes::instance(this)->exec();
    // Read after exec has returned, so the options window must still exist once closed. A Tag of 1
    // makes the main picture load again from the settings.
    if (FrOpcoes->Tag == 1)
        CarregarFigura();
}

// Also reached from PrimeiraExecucao, which triggers the action on the first start.
void TFrMenu2::AcConfiguracaoExecute() { TFrConfig::instance(this)->exec(); }
