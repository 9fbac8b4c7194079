/*
 * Chooses the customers for a run of labels, keeps the settings of the label sheet and previews
 * the result. Three pages select by purchase, by postal day or by registration date; the fourth
 * edits the measures stored through DMQ->ArqIni and the column positions stored in a file of their
 * own. BuVisualizarClick turns the current page into a reader and lays its rows out with the
 * stored measures and m_posicoes, not with text still being edited. BuSalvarClick checks
 * everything before it writes, and the preview button is disabled while the focus is inside the
 * settings page.
 */
#include "reports/UnEtiquetas.h"

#include "data/Mensagem.h"
#include "data/RotData.h"
#include "data/UnDMQ.h"
#include "platform/Clock.h"
#include "platform/KeyFilter.h"
#include "platform/KeyboardConvention.h"
#include "platform/RegisterWidgets.h"
#include "reports/RelatorioComum.h"
#include "sales/ValoresDigitados.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TFrEtiquetas *FrEtiquetas = nullptr;

namespace {

// Puts the controls side by side in a new widget, which becomes their parent as the layout takes
// them; callers may therefore create them on the page first. The stretch at the end keeps them to
// the left.
QWidget *linha(QWidget *parent, const QList<QWidget *> &controles)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles)
        h->addWidget(c);
    h->addStretch();
    return w;
}

// Makes a box for one sheet measure. The filter acts on keys only, so the whole text is still
// checked by ConferirEtiquetas when it is saved.
QLineEdit *numero(QWidget *parent, const char *nome)
{
    QLineEdit *e = platform::namedEdit(parent, nome);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(80);
    platform::KeyFilter::install(e, &SoValores);
    return e;
}

} // namespace

TFrEtiquetas::TFrEtiquetas(const QDate &dtPostal, QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrEtiquetas"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    setModal(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The pages are created without a parent; addTab hands them to PageControl1 further down,
    // which then destroys them.
    TsVendas = new QWidget;
    TsVendas->setObjectName(QStringLiteral("TsVendas"));
    DtIni = SeletorData(TsVendas, QStringLiteral("DtIni"));
    DtFim = SeletorData(TsVendas, QStringLiteral("DtFim"));
    RgTipoVenda = new QGroupBox(QStringLiteral("Que compraram"), TsVendas);
    RgTipoVenda->setObjectName(QStringLiteral("RgTipoVenda"));
    RbTodos = new QRadioButton(QStringLiteral("Todos"), RgTipoVenda);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    RbInterna = new QRadioButton(QStringLiteral("N. Interna"), RgTipoVenda);
    RbInterna->setObjectName(QStringLiteral("RbInterna"));
    RbExterna = new QRadioButton(QStringLiteral("N. Externa"), RgTipoVenda);
    RbExterna->setObjectName(QStringLiteral("RbExterna"));
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // there is always a choice, and BuVisualizarClick can treat "neither of the other two" as all.
    RbTodos->setChecked(true);
    auto *tipos = new QHBoxLayout(RgTipoVenda);
    for (QRadioButton *b : {RbTodos, RbInterna, RbExterna})
        tipos->addWidget(b);
    EdValorCompra = platform::namedEdit(TsVendas, "EdValorCompra");
    EdValorCompra->setAlignment(Qt::AlignRight);
    EdValorCompra->setMaximumWidth(120);
    platform::fitNumberBoxes(TsVendas);
    EdValorCompra->setText(platform::Currency().toMoneyString());
    platform::KeyFilter::install(EdValorCompra, &SoValores);
    // Rewrites a valid amount in money format when the box is left or Enter is pressed. Text that
    // does not parse stays as typed, for the user to correct; BuVisualizarClick refuses it.
    connect(EdValorCompra, &QLineEdit::editingFinished, this, [this] {
        if (const auto v = platform::Currency::parse(EdValorCompra->text()))
            EdValorCompra->setText(v->toMoneyString());
    });
    {
        auto *v = new QVBoxLayout(TsVendas);
        v->addWidget(platform::buddyLabel(TsVendas, QStringLiteral("Clientes que compraram entre:"), DtIni));
        v->addWidget(linha(TsVendas, {DtIni, platform::buddyLabel(TsVendas, QStringLiteral("e"), DtFim), DtFim}));
        v->addWidget(RgTipoVenda);
        v->addWidget(
            linha(TsVendas, {platform::buddyLabel(TsVendas, QStringLiteral("Total da Compra maior que"), EdValorCompra),
                             EdValorCompra}));
        v->addStretch();
    }

    TsPostais = new QWidget;
    TsPostais->setObjectName(QStringLiteral("TsPostais"));
    DtPostal = SeletorData(TsPostais, QStringLiteral("DtPostal"));
    {
        auto *v = new QVBoxLayout(TsPostais);
        v->addWidget(linha(TsPostais, {platform::buddyLabel(TsPostais, QStringLiteral("Postais para o dia"), DtPostal),
                                       DtPostal}));
        v->addStretch();
    }

    TsTodos = new QWidget;
    TsTodos->setObjectName(QStringLiteral("TsTodos"));
    DtIniTodos = SeletorData(TsTodos, QStringLiteral("DtIniTodos"));
    DtFimTodos = SeletorData(TsTodos, QStringLiteral("DtFimTodos"));
    {
        auto *v = new QVBoxLayout(TsTodos);
        v->addWidget(platform::buddyLabel(TsTodos, QStringLiteral("Clientes cadastrados entre:"), DtIniTodos));
        v->addWidget(
            linha(TsTodos, {DtIniTodos, platform::buddyLabel(TsTodos, QStringLiteral("e"), DtFimTodos), DtFimTodos}));
        v->addStretch();
    }

    TsConfig = new QWidget;
    TsConfig->setObjectName(QStringLiteral("TsConfig"));
    EdMargemDireita = numero(TsConfig, "EdMargemDireita");
    EdMargemEsquerda = numero(TsConfig, "EdMargemEsquerda");
    EdMargemSuperior = numero(TsConfig, "EdMargemSuperior");
    EdMargemInferior = numero(TsConfig, "EdMargemInferior");
    EdNColunas = numero(TsConfig, "EdNColunas");
    EdAlturaColuna = numero(TsConfig, "EdAlturaColuna");
    EdFAltura = numero(TsConfig, "EdFAltura");
    EdFLarfura = numero(TsConfig, "EdFLarfura");
    platform::fitNumberBoxes(TsConfig);
    Memo1 = new QPlainTextEdit(TsConfig);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab moves on to the next control instead of putting a tab character among the positions.
    Memo1->setTabChangesFocus(true);
    Memo1->setMaximumWidth(120);
    BuSalvar = platform::namedButton(TsConfig, "BuSalvar", QStringLiteral("Salvar"));
    BuCancelar = platform::namedButton(TsConfig, "BuCancelar", QStringLiteral("Cancelar"));
    {
        auto *papel = new QGroupBox(QStringLiteral("Configurar Papel"), TsConfig);
        auto *margens = new QGroupBox(QStringLiteral("Margens"), papel);
        auto *fm = new QFormLayout(margens);
        fm->addRow(platform::buddyLabel(margens, QStringLiteral("Direita"), EdMargemDireita), EdMargemDireita);
        fm->addRow(platform::buddyLabel(margens, QStringLiteral("Esquerda"), EdMargemEsquerda), EdMargemEsquerda);
        fm->addRow(platform::buddyLabel(margens, QStringLiteral("Superior"), EdMargemSuperior), EdMargemSuperior);
        fm->addRow(platform::buddyLabel(margens, QStringLiteral("Inferior"), EdMargemInferior), EdMargemInferior);
        auto *resto = new QFormLayout;
        resto->addRow(platform::buddyLabel(papel, QStringLiteral("N de Colunas"), EdNColunas), EdNColunas);
        resto->addRow(platform::buddyLabel(papel, QStringLiteral("Altura das Colunas"), EdAlturaColuna),
                      EdAlturaColuna);
        resto->addRow(platform::buddyLabel(papel, QStringLiteral("Altura da Folha"), EdFAltura), EdFAltura);
        resto->addRow(platform::buddyLabel(papel, QStringLiteral("Largura da Folha"), EdFLarfura), EdFLarfura);
        auto *gp = new QHBoxLayout(papel);
        gp->addWidget(margens);
        gp->addLayout(resto);
        auto *colunas = new QGroupBox(QStringLiteral("Colunas"), TsConfig);
        auto *gc = new QVBoxLayout(colunas);
        gc->addWidget(Memo1);
        auto *botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(BuSalvar);
        botoes->addWidget(BuCancelar);
        auto *g = new QGridLayout(TsConfig);
        g->addWidget(papel, 0, 0);
        g->addWidget(colunas, 0, 1);
        g->addLayout(botoes, 1, 0, 1, 2);
    }

    PageControl1->addTab(TsVendas, QStringLiteral("Vendas"));
    PageControl1->addTab(TsPostais, QStringLiteral("Postais"));
    PageControl1->addTab(TsTodos, QStringLiteral("Todos Cadastrados"));
    PageControl1->addTab(TsConfig, QStringLiteral("Configuração"));

    BuVisualizar = platform::namedButton(this, "BuVisualizar", QStringLiteral("Visualizar"));
    BuFechar = platform::namedButton(this, "BuFechar", QStringLiteral("Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BuVisualizar);
    rodape->addWidget(BuFechar);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(PageControl1);
    coluna->addLayout(rodape);
    // The window cannot be resized; the tab widget asks for the room its largest page needs, so
    // changing pages does not change the size.
    coluna->setSizeConstraint(QLayout::SetFixedSize);

    connect(BuVisualizar, &QPushButton::clicked, this, &TFrEtiquetas::BuVisualizarClick);
    connect(BuSalvar, &QPushButton::clicked, this, &TFrEtiquetas::BuSalvarClick);
    connect(BuCancelar, &QPushButton::clicked, this, &TFrEtiquetas::BuCancelarClick);
    connect(BuFechar, &QPushButton::clicked, this, &QDialog::close);
    // A page gets no event of its own when the focus moves among its children, so every focus
    // change in the application is passed to focoMudou, which picks out those that cross the
    // border of TsConfig.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) { focoMudou(agora); });
    platform::KeyboardConvention::install(this);

    // FormCreate: the dates once, the column positions from their file, the layout's edits.
    const QDate hoje = platform::Clock::today();
    // Thirty days back from today: on 31 March the range starts on 1 March.
    DtIni->setDate(hoje.addDays(-30));
    DtFim->setDate(hoje);
    DtIniTodos->setDate(hoje.addDays(-30));
    DtFimTodos->setDate(hoje);
    DtPostal->setDate(dtPostal);
    m_arquivoColunas = ArquivoColunas();
    QString erro;
    // When the file yields no positions the default ones are used. The error text is tested
    // separately, so the user can get a message and still have a working dialog.
    m_posicoes = LerArquivoColunas(m_arquivoColunas, erro).value_or(PosicoesPadrao());
    if (!erro.isEmpty())
        Mensagem(erro);
    Memo1->setPlainText(TextoPosicoes(m_posicoes));
    ListarConfig();
}

TFrEtiquetas::~TFrEtiquetas()
{
    // The controls lose the focus as the base class destroys them, when this class is gone.
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

// Each show begins on the sales page with the focus on its first date, whichever page was open
// before.
void TFrEtiquetas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    platform::centreOnDesktop(this);
    PageControl1->setCurrentWidget(TsVendas);
    DtIni->setFocus();
}

// The order is a contract: ListarConfig and BuSalvarClick pair these boxes with the texts by
// position, and the field number of a failed check is an index into this list. Field 4, for
// instance, leads to EdNColunas.
QList<QLineEdit *> TFrEtiquetas::editsConfig() const
{
    return {EdMargemDireita, EdMargemEsquerda, EdMargemSuperior, EdMargemInferior,
            EdNColunas,      EdAlturaColuna,   EdFAltura,        EdFLarfura};
}

void TFrEtiquetas::ListarConfig()
{
    const TextosConfigEtiquetas t = TextosDe(LerConfigEtiquetas(DMQ->ArqIni));
    // Same order and same count as editsConfig. The loop runs over the boxes, so a ninth box
    // without a ninth text here would read past the end of the array.
    const QString textos[] = {t.direita, t.esquerda, t.superior,    t.inferior,
                              t.colunas, t.altura,   t.folhaAltura, t.folhaLargura};
    const QList<QLineEdit *> edits = editsConfig();
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(textos[i]);
}

// Puts the stored measures back over whatever was typed in the eight boxes.
void TFrEtiquetas::BuCancelarClick() { ListarConfig(); }

// Checks all the texts together, then stores the measures and the positions, and finally shows
// what was stored.
void TFrEtiquetas::BuSalvarClick()
{
    const QList<QLineEdit *> e = editsConfig();
    // Filled by position, so indexes 0 to 7 must match the order in which TextosConfigEtiquetas
    // declares its members.
    const TextosConfigEtiquetas t{e[0]->text(), e[1]->text(), e[2]->text(), e[3]->text(),
                                  e[4]->text(), e[5]->text(), e[6]->text(), e[7]->text()};
    const ConferenciaEtiquetas c = ConferirEtiquetas(t, Memo1->toPlainText());
    if (!c.ok()) {
        Mensagem(c.erro);
        // Fields 0 to 7 are the boxes and 8 is the text of column positions. For any other number
        // the message is shown and the focus stays where it is.
        if (c.campo >= 0 && c.campo < e.size())
            e.at(c.campo)->setFocus();
        else if (c.campo == 8)
            Memo1->setFocus();
        return;
    }
    if (!GravarConfigEtiquetas(DMQ->ArqIni, c.config)) {
        Mensagem(QStringLiteral("As configurações não puderam ser gravadas: %1").arg(DMQ->ArqIni.lastError()));
        return;
    }
    QString erro;
    if (!GravarArquivoColunas(m_arquivoColunas, c.posicoes, erro)) {
        Mensagem(erro);
        return;
    }
    // Replaced only after both writes succeed; until then previews go on using the positions last
    // loaded or saved.
    m_posicoes = c.posicoes;
    Memo1->setPlainText(TextoPosicoes(m_posicoes));
    ListarConfig();
}

// Read afresh for each preview, so the report uses the measures as stored and never the text in
// the boxes.
void TFrEtiquetas::AtualizarRelatorio() { m_config = LerConfigEtiquetas(DMQ->ArqIni); }

// Prepares a reader for the current page, then runs the report with it. Dates, sale type and
// amount are copied into the reader, so it works with the values from the moment of the click.
void TFrEtiquetas::BuVisualizarClick()
{
    AtualizarRelatorio();
    std::function<platform::ReportData()> ler;
    QWidget *pagina = PageControl1->currentWidget();
    if (pagina == TsVendas) {
        const QString texto = EdValorCompra->text().trimmed();
        // An empty box counts as a default amount and the preview goes on, while text that does
        // not parse leaves the optional empty: the user gets a message, the focus returns to the
        // box and no report runs.
        const std::optional<platform::Currency> total = texto.isEmpty()
                                                            ? std::optional<platform::Currency>(platform::Currency())
                                                            : platform::Currency::parse(texto);
        if (!total) {
            Mensagem(financeiro::ValorInvalido());
            EdValorCompra->setFocus();
            return;
        }
        // 1 stands for RbInterna, 2 for RbExterna and 0 for all.
        const int tipo = RbInterna->isChecked() ? 1 : RbExterna->isChecked() ? 2 : 0;
        const QDate ini = DataSemHora(DtIni->date());
        const QDate fim = DataSemHora(DtFim->date());
        // Like the readers of the next two pages, this one also keeps its rows in m_dados, where
        // the last branch finds them.
        ler = [this, ini, fim, tipo, total] { return m_dados = LerEtiquetasVendas(ini, fim, tipo, *total); };
    } else if (pagina == TsPostais) {
        const QDate dia = DataSemHora(DtPostal->date());
        ler = [this, dia] { return m_dados = LerEtiquetasPostais(dia); };
    } else if (pagina == TsTodos) {
        const QDate ini = DataSemHora(DtIniTodos->date());
        const QDate fim = DataSemHora(DtFimTodos->date());
        ler = [this, ini, fim] { return m_dados = LerEtiquetasTodos(ini, fim); };
    } else {
        // Reached when the settings page is current but the focus lies outside it, for example on
        // the tab bar. That page selects no customers, so the rows of the last preview are laid
        // out again with the measures now stored.
        ler = [this] { return m_dados; };
    }
    ExecutarRelatorio(LayoutEtiquetas(m_config, m_posicoes), ler);
    // Positions typed but not saved are dropped, so the box shows those the labels were laid out
    // with.
    Memo1->setPlainText(TextoPosicoes(m_posicoes));
}

// Turns focus changes into enter and exit steps for the settings page. Moving from one of its
// boxes to another changes nothing and returns early. A null widget, as when another application
// becomes active, counts as leaving, and coming back to a box counts as entering again.
void TFrEtiquetas::focoMudou(QWidget *agora)
{
    const bool dentro = agora && TsConfig->isAncestorOf(agora);
    if (dentro == m_naConfig)
        return;
    m_naConfig = dentro;
    if (dentro)
        TsConfigEnter();
    else
        TsConfigExit();
}

// With the button disabled, a click on it cannot start a preview that would overwrite Memo1 in the
// middle of an edit.
void TFrEtiquetas::TsConfigEnter() { BuVisualizar->setEnabled(false); }

void TFrEtiquetas::TsConfigExit() { BuVisualizar->setEnabled(true); }
