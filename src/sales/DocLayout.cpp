/*
 * Describes the printed slip as a report layout in millimetres, with the customer's receipt above
 * and the bank's slip below. LayoutDOC sets up page and group, then has montarRecibo fill the
 * group header and montarFicha the detail band. Both place their elements through the small
 * helpers at the top, which draw boxes and captions and set fonts. Slip values are bound by column
 * name and read when the report runs, so the names must match the columns that DadosImpressao
 * supplies.
 */
#include "sales/DocDados.h"

#include "platform/DateText.h"
#include "platform/DisplayFormat.h"
#include "platform/ReportDocument.h"

#include <QTextDocument>

using namespace platform;

namespace doc {

namespace {

// Comes to 183 mm. The 12 and 15 repeat the side margins set in LayoutDOC, so they must change
// together.
constexpr double Largura = 210.0 - 12.0 - 15.0; // the printable width between the margins
// Receipt and slip must fit one A4 page: 187.59 + 97.1 = 284.69 mm, against 297 - 6.35 = 290.65 mm
// below the top margin. Less than 6 mm is left for either to grow.
constexpr double AlturaRecibo = 187.59;
constexpr double AlturaFicha = 97.1;
const QString FormatoValor = QStringLiteral("#,0.00;-#,0.00");

ReportFont fonte(double pontos, bool negrito = false)
{
    ReportFont f;
    f.pointSize = pontos;
    f.bold = negrito;
    return f;
}

// Changes the element in place and returns the same reference, so a call can be wrapped around an
// add.
ReportElement &comFonte(ReportElement &e, double pontos, bool negrito = false)
{
    e.font = fonte(pontos, negrito);
    return e;
}

// A box's four sides.
void caixa(ReportBand &b, double x, double y, double w, double h)
{
    b.add(rule(x, y, w, 0.2));
    b.add(rule(x, y + h, w, 0.2));
    b.add(verticalRule(x, y, h, 0.2));
    b.add(verticalRule(x + w, y, h, 0.2));
}

// A caption of 6 pt at the top of a box cell, its value below it.
void legenda(ReportBand &b, const QString &texto, double x, double y, double w)
{
    // The caption is inset by 0.8 mm on both sides, hence the width less 1.6.
    ReportElement &e = b.add(label(texto, x + 0.8, y + 0.3, w - 1.6, 2.6));
    comFonte(e, 6);
}

// Sets the font on the element held by the band, not on the argument, so a font already set in `e`
// is replaced.
ReportElement &valor(ReportBand &b, const ReportElement &e, double pontos = 10, bool negrito = false)
{
    return comFonte(b.add(e), pontos, negrito);
}

QString texto(const ReportRow &r, const QString &campo) { return r.text(campo); }

// Joins four columns, which a plain field cannot do, so montarFicha passes it as a function
// evaluated per row. The agency is padded to four digits: agency 123 with digit 4 and account 5678
// with digit 9 give "0123-4/5678-9".
QString agenciaCodigoCedente(const ReportRow &r)
{
    return formatValue(QStringLiteral("0000"), r.value(QStringLiteral("NROAGENCIA_CON")), ValueKind::Integer)
           + QLatin1Char('-') + texto(r, QStringLiteral("DVNROAGENCIA_CON")) + QLatin1Char('/')
           + texto(r, QStringLiteral("NROCONTA_CON")) + QLatin1Char('-') + texto(r, QStringLiteral("DVNROCONTA_CON"));
}

// The customer's receipt, the upper part of the page.
void montarRecibo(ReportBand &b, const QString &textoDOC, const QString &distribuidor, const QString &idDistribuidor)
{
    b.name = QStringLiteral("Recibo");
    b.height = AlturaRecibo;
    // The frame ends 1 mm above the band's end, so its bottom line stays clear of the slip below.
    const double fundo = AlturaRecibo - 1.0;
    caixa(b, 0, 0, Largura, fundo);
    // Top: the picture box (left empty: no third party's logo ships) and the distributor.
    b.add(verticalRule(62, 0, 22, 0.2));
    b.add(rule(0, 22, Largura, 0.2));
    valor(b, label(distribuidor, 62, 4, Largura - 62, 6, Align::Center, QStringLiteral("NomeDistribuidor")), 11, true);
    valor(b, label(idDistribuidor, 62, 11, Largura - 62, 6, Align::Center, QStringLiteral("IdDistribuidor")), 11, true);
    // The customer.
    valor(b, fieldText(QStringLiteral("NOME_ALU"), 2, 24, 140, 5), 9, true);
    valor(b, fieldText(QStringLiteral("cod_cli"), 142, 24, Largura - 144, 5, Align::Right), 10, true);
    valor(b, fieldText(QStringLiteral("Endereco"), 2, 30, Largura - 4, 4), 8);
    valor(b, fieldText(QStringLiteral("Cidade"), 2, 34.5, Largura - 4, 4), 8);
    b.add(rule(0, 40, Largura, 0.2));
    // The large framed area stays empty; the slip's text below it.
    caixa(b, 3, 43, Largura - 6, 80);
    // Filled in by hand as rich text, since textoDOC may hold HTML. It is the same on every slip.
    // It starts 3 mm below the framed area, which ends at 43 + 80 = 123, and ends at 164, just
    // above the footer's title.
    ReportElement &t = b.add(ReportElement());
    t.kind = ReportElement::RichText;
    t.name = QStringLiteral("TextoDOC");
    t.left = 3;
    t.top = 126;
    t.width = Largura - 6;
    t.height = 38;
    t.text = textoDOC;
    t.font = fonte(9);
    // Footer.
    valor(b, label(QStringLiteral("Recibo do Sacado"), 0, 166, Largura - 2, 6, Align::Right), 11, true);
    const double y = 173;
    // The footer boxes reach down to the frame's bottom line: 186.59 - 173 = 13.59 mm.
    const double h = fundo - y;
    b.add(rule(0, y, Largura, 0.2));
    b.add(verticalRule(50, y, h, 0.2));
    b.add(verticalRule(100, y, h, 0.2));
    legenda(b, QStringLiteral("Vencimento"), 0, y, 50);
    valor(b,
          fieldText(QStringLiteral("DT_DOC"), 1, y + 3.5, 48, 6, Align::Center, QStringLiteral("dd/mm/yyyy"),
                    ValueKind::Date),
          12);
    // The amount shown here includes the addition; the slip below shows the parts separately.
    legenda(b, QStringLiteral("Valor do Documento"), 50, y, 50);
    valor(b,
          fieldText(QStringLiteral("VALORCOB_DOC"), 51, y + 3.5, 47, 6, Align::Right, FormatoValor,
                    ValueKind::Currency),
          12);
    legenda(b, QStringLiteral("Autenticação Mecânica"), 100, y, Largura - 100);
}

// The bank's compensation slip, the lower part, with the typeable line and the bar code.
void montarFicha(ReportBand &b)
{
    b.name = QStringLiteral("Ficha");
    b.height = AlturaFicha;
    // Head: the typeable line gets its whole width; "001-9" and the bank's box share the rest.
    const ReportFont fonteLinha = fonte(11, true);
    // Measured on a sample with the line's digit grouping, because the real digits are known only
    // when a row prints. It must use the same font as the LinhaDigitavel field below, or the
    // reserved width no longer fits; rounding up and the extra 1 mm give some slack.
    const double larguraLinha =
        std::ceil(textWidthMm(fonteLinha, QStringLiteral("00000.00000  00000.000000  00000.000000  0  00000000000000")))
        + 1.0;
    // The head is laid out from right to left: the typeable line takes its width first, then the
    // bank number with 2 mm to spare, and the bank's name gets what remains.
    const double xLinha = Largura - larguraLinha;
    const double xBanco = xLinha - textWidthMm(fonte(16, true), QStringLiteral("001-9")) - 2.0;
    const QString banco = QStringLiteral("Banco do Brasil");
    double pontosBanco = 8;
    // Shrinks the name by half points from 8 until it fits its box. It stops at 5 points even if
    // the name is still too wide, so the loop ends whatever the font measures.
    while (pontosBanco > 5 && textWidthMm(fonte(pontosBanco, true), banco) > xBanco - 0.5)
        pontosBanco -= 0.5;
    valor(b, label(banco, 0, 3.5, xBanco, 5), pontosBanco, true);
    b.add(verticalRule(xBanco, 1.5, 6.5, 0.4));
    valor(b, label(QStringLiteral("001-9"), xBanco, 1.8, xLinha - xBanco, 7, Align::Center), 16, true);
    b.add(verticalRule(xLinha, 1.5, 6.5, 0.4));
    valor(b, fieldText(QStringLiteral("LinhaDigitavel"), xLinha, 3, larguraLinha, 5, Align::Right), 11, true);

    constexpr double h = 6.5;        // a row of boxes
    constexpr double xDireita = 133; // the right column
    const double wDireita = Largura - xDireita;
    // The top of the current row. Each row draws its cells at `y`, closes with linha(y) and then
    // adds `h`, so a row inserted in between moves all that follow.
    double y = 8;
    b.add(rule(0, y, Largura, 0.4));
    const auto linha = [&](double yLinha) { b.add(rule(0, yLinha + h, Largura, 0.2)); };
    // The value passes through valor(), which sets it to 10 points; another size has to be set
    // after the call.
    const auto direita = [&](const QString &cap, double yLinha, const ReportElement &v) {
        b.add(verticalRule(xDireita, yLinha, h, 0.2));
        legenda(b, cap, xDireita, yLinha, wDireita);
        valor(b, v);
    };
    // A cell at x = 0 gets no left line, so the slip stays open at its left edge.
    const auto celula = [&](const QString &cap, double x, double yLinha, double w, bool fechar = true) {
        if (fechar && x > 0)
            b.add(verticalRule(x, yLinha, h, 0.2));
        legenda(b, cap, x, yLinha, w);
    };
    // The value starts 2.6 mm below the row's top and is 3.9 mm high, which ends exactly at the
    // row's 6.5 mm.
    const auto campo = [&](const QString &f, double x, double yLinha, double w, Align a = Align::Left,
                           const QString &fmt = {}, ValueKind k = ValueKind::Auto) {
        return fieldText(f, x + 0.8, yLinha + 2.6, w - 1.6, 3.9, a, fmt, k);
    };

    // 1
    celula(QStringLiteral("Local de Pagamento"), 0, y, xDireita);
    valor(b, campo(QStringLiteral("LOCALCOB_CCB"), 0, y, xDireita));
    direita(QStringLiteral("Vencimento"), y,
            campo(QStringLiteral("DT_DOC"), xDireita, y, wDireita, Align::Right, QStringLiteral("dd/mm/yyyy"),
                  ValueKind::Date));
    // direita returns nothing, so the due date is reached as the band's last element. Both changes
    // must directly follow that call, before anything else is added. The larger type is raised by
    // 0.4 mm to sit within the row.
    b.elements.last().font = fonte(12);
    b.elements.last().top -= 0.4;
    linha(y);
    y += h;
    // 2
    celula(QStringLiteral("Cedente"), 0, y, xDireita);
    valor(b, campo(QStringLiteral("TITULAR_CON"), 0, y, xDireita));
    {
        ReportElement e = computed(agenciaCodigoCedente, xDireita + 0.8, y + 2.6, wDireita - 1.6, 3.9, Align::Right);
        direita(QStringLiteral("Agência / Código Cedente"), y, e);
    }
    linha(y);
    y += h;
    // 3
    celula(QStringLiteral("Data do Documento"), 0, y, 28);
    valor(b,
          campo(QStringLiteral("DTEMISS_DOC"), 0, y, 28, Align::Left, QStringLiteral("dd/mm/yyyy"), ValueKind::Date));
    celula(QStringLiteral("Nº do Documento"), 28, y, 30);
    valor(b, campo(QStringLiteral("ID_DOC"), 28, y, 30, Align::Left, QStringLiteral("000000"), ValueKind::Integer));
    celula(QStringLiteral("Espécie Doc."), 58, y, 20);
    valor(b, label(QStringLiteral("DM"), 58.8, y + 2.6, 18, 3.9));
    celula(QStringLiteral("Aceite"), 78, y, 15);
    valor(b, label(QStringLiteral("N"), 78.8, y + 2.6, 13, 3.9));
    // Cells without a value() call beside them, like this one, print their caption over an empty
    // box.
    celula(QStringLiteral("Data Processamento"), 93, y, 40);
    direita(QStringLiteral("Nosso Número"), y,
            campo(QStringLiteral("NossoNumero"), xDireita, y, wDireita, Align::Right));
    linha(y);
    y += h;
    // 4
    celula(QStringLiteral("Uso do Banco"), 0, y, 28);
    celula(QStringLiteral("Carteira"), 28, y, 20);
    valor(b, campo(QStringLiteral("CARTCED_CCB"), 28, y, 20));
    celula(QStringLiteral("Espécie"), 48, y, 15);
    valor(b, label(QStringLiteral("R$"), 48.8, y + 2.6, 13, 3.9));
    celula(QStringLiteral("Quantidade"), 63, y, 35);
    valor(b, label(QStringLiteral("x"), 63, y + 2.6, 35, 3.9, Align::Right));
    celula(QStringLiteral("Valor"), 98, y, 35);
    // The amount without the addition. The right column repeats the sum further down: 100,00 here,
    // 5,00 under the additions and 105,00 as the amount charged.
    direita(QStringLiteral("( = ) Valor do Documento"), y,
            campo(QStringLiteral("Mensalidade"), xDireita, y, wDireita, Align::Right, FormatoValor,
                  ValueKind::Currency));
    linha(y);
    y += h;
    // 5: the instructions at the left, five boxes at the right.
    legenda(b, QStringLiteral("Instruções:"), 0, y, xDireita);
    {
        ReportElement &e = b.add(ReportElement());
        e.kind = ReportElement::RichText;
        e.left = 0.8;
        e.top = y + 3;
        e.width = xDireita - 1.6;
        // Five rows are 32.5 mm; taking off 3.5 leaves room for the caption above and 0.5 mm
        // below.
        e.height = 5 * h - 3.5;
        e.font = fonte(9);
        // The instructions are plain text in a rich text element. The conversion escapes
        // characters such as < and &, which would otherwise be read as markup, and keeps the line
        // breaks. Blank instructions give an empty text.
        e.compute = [](const ReportRow &r) {
            const QString t = r.text(QStringLiteral("DESC_IND")).trimmed();
            return t.isEmpty() ? QString() : Qt::convertFromPlainText(t);
        };
    }
    const QStringList direitas{QStringLiteral("( - ) Desconto"), QStringLiteral("( - ) Outras deduções (abatimento)"),
                               QStringLiteral("( + ) Mora / Multa (Juros)"), QStringLiteral("( + ) Outros Acréscimos"),
                               QStringLiteral("( = ) Valor Cobrado")};
    // The amounts are tied to the captions by index: 3 is the addition and 4 the amount charged. A
    // caption inserted before them shifts both, while the other boxes stay empty.
    for (int i = 0; i < direitas.size(); ++i) {
        const double yi = y + i * h;
        b.add(verticalRule(xDireita, yi, h, 0.2));
        legenda(b, direitas.at(i), xDireita, yi, wDireita);
        b.add(rule(xDireita, yi + h, wDireita, 0.2));
        if (i == 3)
            valor(b, campo(QStringLiteral("ACRESC_DOC"), xDireita, yi, wDireita, Align::Right, FormatoValor,
                           ValueKind::Currency));
        if (i == 4)
            valor(b, campo(QStringLiteral("VALORCOB_DOC"), xDireita, yi, wDireita, Align::Right, FormatoValor,
                           ValueKind::Currency));
    }
    y += 5 * h;
    // Closes only the left part, because the loop has already drawn the right column's last line
    // at this height.
    b.add(rule(0, y, xDireita, 0.2));
    // 6: the customer.
    legenda(b, QStringLiteral("Sacado:"), 0, y, 20);
    valor(b, fieldText(QStringLiteral("NOME_ALU"), 14, y + 0.3, Largura - 16, 3.6), 9, true);
    valor(b, fieldText(QStringLiteral("Endereco"), 14, y + 3.8, Largura - 16, 3.4), 8);
    valor(b, fieldText(QStringLiteral("Cidade"), 14, y + 7.1, Largura - 16, 3.4), 8);
    // The height of the three customer lines: the city starts at 7.1 and is 3.4 high.
    y += 10.5;
    // 7
    legenda(b, QStringLiteral("Sacador / Avalista:"), 0, y, 40);
    legenda(b, QStringLiteral("Código de Baixa:"), 98, y, 35);
    b.add(rule(0, y + 3, Largura, 0.4));
    // This caption ends at 82.9 mm, just above the bar code's top at 83.5, so the two do not touch
    // although they overlap sideways.
    legenda(b, QStringLiteral("Autenticação Mecânica:"), xDireita - 25, y + 3, 30);
    valor(b, label(QStringLiteral("Ficha de Compensação"), xDireita, y + 3, wDireita, 4, Align::Right), 8, true);
    // Foot: the bars at the box's left, 405 narrow elements long; the box is 121.7 mm, the
    // bars are never stretched to it, and nothing else is drawn beside them.
    ReportElement &bar = b.add(barcode(QStringLiteral("CodigoBarras"), 0, AlturaFicha - 13.0 - 0.6, 121.7, 13.0));
    bar.name = QStringLiteral("CodigoBarras");
    // At 0.27 mm per narrow element the 405 elements take 109.35 mm, which leaves about 12 mm of
    // the box blank at the right. A wider bar or a higher ratio must still fit within 121.7 mm.
    bar.narrowBar = 0.27;
    bar.wideRatio = 3.0;
}

} // namespace

platform::Report LayoutDOC(const QString &textoDOC, const QString &distribuidor, const QString &idDistribuidor)
{
    Report r;
    r.documentName = QStringLiteral("DOC BB");
    r.page = PageSetup::a4Portrait();
    // The side margins must agree with Largura, and the top margin counts towards the height that
    // both bands share.
    r.page.marginsMm = QMarginsF(12.0, 6.35, 15.0, 0.0);
    r.pageCount = false;
    // No page header or footer: the receipt and the slip fill the page.
    r.pageHeader.height = 0;
    r.pageFooter.height = 0;
    // Each row is one slip with its own ID_DOC, so every row opens a new group and, with newPage,
    // a new page. The receipt prints as the group's header and the bank's slip follows as its
    // single detail row.
    ReportGroup &g = r.addGroup(QStringLiteral("ID_DOC"));
    g.newPage = true;
    montarRecibo(g.header, textoDOC, distribuidor, idDistribuidor);
    montarFicha(r.detail);
    return r;
}

} // namespace doc
