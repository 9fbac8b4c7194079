/*
 * Turns customer addresses from the database into a printable sheet of labels and keeps the
 * settings that shape it. Texts typed by the user go through ConferirEtiquetas, which converts
 * them, tries a layout and hands back a configuration and a list of column positions for the two
 * Gravar functions to store. Later the matching Ler functions bring both back and LayoutEtiquetas
 * builds the report from them. The three selections return rows under the same six column names,
 * which is how the layout finds its values.
 */
#include "reports/Etiquetas.h"

#include "customers/DiasLigacao.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "platform/ErrorText.h"
#include "platform/IniStore.h"
#include "platform/ReportDocument.h"
#include "platform/WholeFile.h"
#include "reports/RelatorioComum.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace {

const QString kSecao = QStringLiteral("Etiquetas");
constexpr qint64 kMaiorArquivo = 64 * 1024;
// In mm. The factory positions lie exactly this far apart (72116 - 6350 = 65766 thousandths), so
// by default the columns touch without a gap.
constexpr double kLarguraEtiqueta = 65.766;

// The edits' labels, in TextosConfigEtiquetas' order, for the messages.
const char *const kCampos[] = {"Direita",      "Esquerda",           "Superior",        "Inferior",
                               "N de Colunas", "Altura das Colunas", "Altura da Folha", "Largura da Folha"};

// A decimal as the edits show it: two places, or as many as it needs up to four.
QString decimal(double v)
{
    const Currency c = Currency::fromDouble(v);
    // Currency keeps four decimals in its raw integer, so a remainder of 0 means that the last two
    // are zero: 25.4 is 254000 and shows as "25,40". 6.125 is 61250, leaves 50, and goes on to
    // lose its trailing zero, giving "6,125".
    if (c.raw() % 100 == 0)
        return c.toString(2);
    QString t = c.toString(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

QString rich(const QString &html)
{
    // HTML folds runs of blanks into one; pre-wrap keeps them as stored and still wraps long
    // lines. The text goes in as markup, so callers escape it first.
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") + html + QStringLiteral("</div>");
}

QString aparado(const ReportRow &row, const char *campo) { return row.text(QString::fromLatin1(campo)).trimmed(); }

// Six address columns, grouped as the old database compared text: without regard to case.
const QString kColunas = QStringLiteral("endereco, bairro, cep AS Cep, cidade AS Cidade, uf AS Uf, nome AS Nome");
const QString kGrupo = QStringLiteral(
    " GROUP BY endereco COLLATE NOCASE_U, bairro COLLATE NOCASE_U, cep COLLATE NOCASE_U,"
    " cidade COLLATE NOCASE_U, uf COLLATE NOCASE_U, nome COLLATE NOCASE_U");
const QString kOrdem = QStringLiteral(" ORDER BY Nome COLLATE PTBR, endereco, bairro, Cep, Cidade, Uf");

} // namespace

ConfigEtiquetas LerConfigEtiquetas(const IniStore &ini)
{
    const ConfigEtiquetas d;
    ConfigEtiquetas c;
    c.direita = ini.readFloat(kSecao, QStringLiteral("MDireita"), d.direita);
    c.esquerda = ini.readFloat(kSecao, QStringLiteral("MEsquerda"), d.esquerda);
    c.superior = ini.readFloat(kSecao, QStringLiteral("MSuperior"), d.superior);
    c.inferior = ini.readFloat(kSecao, QStringLiteral("MInferior"), d.inferior);
    c.colunas = ini.readInteger(kSecao, QStringLiteral("MColunas"), d.colunas);
    c.altura = ini.readFloat(kSecao, QStringLiteral("MAltColunas"), d.altura);
    c.folhaAltura = ini.readInteger(kSecao, QStringLiteral("FAltura"), d.folhaAltura);
    c.folhaLargura = ini.readInteger(kSecao, QStringLiteral("FLargura"), d.folhaLargura);
    return c;
}

bool GravarConfigEtiquetas(IniStore &ini, const ConfigEtiquetas &c)
{
    // The chain stops at the first write that fails: later keys are not tried, and earlier ones
    // are not taken back here.
    return ini.writeFloat(kSecao, QStringLiteral("MDireita"), c.direita)
           && ini.writeFloat(kSecao, QStringLiteral("MEsquerda"), c.esquerda)
           && ini.writeFloat(kSecao, QStringLiteral("MSuperior"), c.superior)
           && ini.writeFloat(kSecao, QStringLiteral("MInferior"), c.inferior)
           && ini.writeInteger(kSecao, QStringLiteral("MColunas"), c.colunas)
           && ini.writeFloat(kSecao, QStringLiteral("MAltColunas"), c.altura)
           && ini.writeInteger(kSecao, QStringLiteral("FAltura"), c.folhaAltura)
           && ini.writeInteger(kSecao, QStringLiteral("FLargura"), c.folhaLargura);
}

QList<int> PosicoesPadrao() { return {6350, 72116, 137882}; }

TextosConfigEtiquetas TextosDe(const ConfigEtiquetas &c)
{
    return {decimal(c.direita),
            decimal(c.esquerda),
            decimal(c.superior),
            decimal(c.inferior),
            QString::number(c.colunas),
            decimal(c.altura),
            QString::number(c.folhaAltura),
            QString::number(c.folhaLargura)};
}

std::optional<QList<int>> LerPosicoes(const QString &texto, int *linhaRuim)
{
    if (linhaRuim)
        *linhaRuim = 0;
    QList<int> out;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        // Also takes off the "\r" that a file with Windows line ends leaves after the split at
        // "\n".
        const QString l = linhas.at(i).trimmed();
        if (l.isEmpty())
            continue;
        bool ok = false;
        const int v = l.toInt(&ok);
        // toInt accepts a sign, so "+5" would pass without this test; isDigit alone would accept
        // digits of other scripts, hence the limit to ASCII. A number beyond the range of int,
        // such as 3000000000, is caught by ok.
        bool digitos = true;
        for (QChar ch : l)
            digitos = digitos && ch.isDigit() && ch.unicode() < 128;
        if (!ok || !digitos || v < 0) {
            if (linhaRuim)
                *linhaRuim = i + 1;
            return std::nullopt;
        }
        out << v;
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

QString TextoPosicoes(const QList<int> &posicoes)
{
    QStringList l;
    for (int p : posicoes)
        l << QString::number(p);
    return l.join(QLatin1Char('\n'));
}

ConferenciaEtiquetas ConferirEtiquetas(const TextosConfigEtiquetas &t, const QString &memo)
{
    ConferenciaEtiquetas r;
    // Three tables run in parallel, indexed by the edit's place in kCampos. At each index exactly
    // one of decimais and inteiros holds a target, and that choice also decides which rule the
    // value must meet. A new edit needs an entry in all four tables and a higher loop limit.
    const QString *textos[] = {&t.direita, &t.esquerda, &t.superior,    &t.inferior,
                               &t.colunas, &t.altura,   &t.folhaAltura, &t.folhaLargura};
    double *decimais[] = {&r.config.direita,
                          &r.config.esquerda,
                          &r.config.superior,
                          &r.config.inferior,
                          nullptr,
                          &r.config.altura,
                          nullptr,
                          nullptr};
    int *inteiros[] = {
        nullptr, nullptr, nullptr, nullptr, &r.config.colunas, nullptr, &r.config.folhaAltura, &r.config.folhaLargura};
    // Returns a copy of the result as far as it was filled, so config and posicoes are complete
    // only when ok() is true.
    auto falha = [&r](int campo, const QString &msg) {
        r.campo = campo;
        r.erro = msg;
        return r;
    };
    for (int i = 0; i < 8; ++i) {
        const QString nome = QString::fromUtf8(kCampos[i]);
        const std::optional<Currency> v = Currency::parse(*textos[i]);
        if (!v)
            return falha(i, QStringLiteral("O valor de \"%1\" não é um número válido.").arg(nome));
        if (decimais[i]) {
            *decimais[i] = double(v->raw()) / Currency::Scale;
        } else {
            // "3,00" passes as 3, while "3,5" leaves a remainder and is refused. The bounds of
            // 100000 either way keep the quotient well inside int before the cast below.
            if (v->raw() % Currency::Scale != 0 || v->raw() / Currency::Scale > 100000
                || v->raw() / Currency::Scale < -100000)
                return falha(i, QStringLiteral("O valor de \"%1\" deve ser um número inteiro.").arg(nome));
            *inteiros[i] = int(v->raw() / Currency::Scale);
        }
    }
    if (r.config.altura <= 0)
        return falha(5, QStringLiteral("A \"Altura das Colunas\" deve ser maior que zero."));
    int linha = 0;
    const std::optional<QList<int>> p = LerPosicoes(memo, &linha);
    if (!p) {
        if (linha == 0)
            return falha(8, QStringLiteral("Informe em \"Colunas\" a posição de cada coluna, uma por linha."));
        return falha(
            8, QStringLiteral("A linha %1 de \"Colunas\" não é um número inteiro maior ou igual a zero.").arg(linha));
    }
    r.posicoes = *p;
    // One label laid out with the new values: what the sheet cannot hold is refused now, not
    // at the next preview.
    ReportData amostra({QStringLiteral("endereco"), QStringLiteral("bairro"), QStringLiteral("Cep"),
                        QStringLiteral("Cidade"), QStringLiteral("Uf"), QStringLiteral("Nome")});
    amostra.addRow({QString(), QString(), QString(), QString(), QString(), QString()});
    try {
        layoutReport(LayoutEtiquetas(r.config, r.posicoes), amostra);
    } catch (const ReportError &e) {
        return falha(-1, e.message());
    }
    return r;
}

QString ArquivoColunas() { return AppPaths::programFolder() + QStringLiteral("Colunas.ini"); }

std::optional<QList<int>> LerArquivoColunas(const QString &arquivo, QString &erro)
{
    // Cleared first because the caller reads both results: nothing with an empty erro means there
    // is no file, nothing with a text means it was refused. The factory positions the messages
    // mention are not filled in here; that is left to the caller.
    erro.clear();
    QFile f(arquivo);
    if (!f.exists())
        return std::nullopt;
    const QString nome = QDir::toNativeSeparators(arquivo);
    if (f.size() > kMaiorArquivo) {
        erro = QStringLiteral("O arquivo \"%1\" é grande demais para ser de posições de colunas; "
                              "as posições de fábrica serão usadas.")
                   .arg(nome);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("O arquivo \"%1\" não pôde ser lido (%2); as posições de fábrica serão usadas.")
                   .arg(nome, platform::inPortuguese(f.errorString()));
        return std::nullopt;
    }
    std::optional<QList<int>> p = LerPosicoes(QString::fromLatin1(f.readAll()));
    if (!p)
        erro = QStringLiteral("O arquivo \"%1\" não tem uma posição de coluna válida em cada linha; "
                              "as posições de fábrica serão usadas.")
                   .arg(nome);
    return p;
}

bool GravarArquivoColunas(const QString &arquivo, const QList<int> &posicoes, QString &erro)
{
    QByteArray bytes;
    for (int p : posicoes)
        bytes += QByteArray::number(p) + "\r\n";
    platform::WholeFile f(arquivo);
    // Each step runs only if the one before it succeeded. On a failure the old file has not been
    // replaced, and f discards its temporary copy when it goes out of scope.
    if (!f.open() || !f.write(bytes) || !f.commit()) {
        erro = QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2.")
                   .arg(QDir::toNativeSeparators(arquivo), f.reason());
        return false;
    }
    return true;
}

QString LinhasEndereco(const QString &endereco, const QString &bairro, const QString &cep, const QString &cidade,
                       const QString &uf)
{
    return endereco.trimmed() + QLatin1Char(' ') + bairro.trimmed() + QStringLiteral("\n \n") + cep.trimmed()
           + QLatin1Char(' ') + cidade.trimmed() + QLatin1Char('/') + uf.trimmed();
}

Report LayoutEtiquetas(const ConfigEtiquetas &c, const QList<int> &posicoes)
{
    Report r;
    r.documentName = QStringLiteral("Etiquetas");
    r.pageCount = false;
    // QSizeF takes the width first, and QMarginsF below takes left, top, right, bottom, while the
    // settings start with the right margin.
    r.page.paperMm = QSizeF(c.folhaLargura, c.folhaAltura);
    r.page.marginsMm = QMarginsF(c.esquerda, c.superior, c.direita, c.inferior);
    r.page.columns = c.colunas;
    for (int p : posicoes)
        r.page.columnPositionsMm << p / 1000.0;
    r.page.columnWidthMm = kLarguraEtiqueta;
    r.detail.name = QStringLiteral("Etiqueta");
    r.detail.height = c.altura;

    // Both boxes wrap inside their own height and are cut there: a label that grew would push
    // every later label off its place on the sheet.
    ReportElement nome;
    nome.kind = ReportElement::RichText;
    nome.name = QStringLiteral("DBText1");
    nome.left = 1.588;
    nome.top = 1.323;
    nome.width = 60.325;
    nome.height = 9.26;
    nome.compute = [](const ReportRow &row) { return rich(row.text(QStringLiteral("Nome")).toHtmlEscaped()); };
    r.detail.add(nome);

    ReportElement endereco = nome;
    endereco.name = QStringLiteral("ppMemo1");
    endereco.top = 10.848;
    endereco.height = 13.494;
    endereco.compute = [](const ReportRow &row) {
        const QString linhas = LinhasEndereco(aparado(row, "endereco"), aparado(row, "bairro"), aparado(row, "Cep"),
                                              aparado(row, "Cidade"), aparado(row, "Uf"));
        // Escaping comes before the line breaks; the other way round the break tags themselves
        // would be escaped and printed as text.
        return rich(linhas.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    };
    r.detail.add(endereco);
    return r;
}

ReportData LerEtiquetasVendas(const QDate &ini, const QDate &fim, int tipoProduto, Currency total)
{
    // The second value is the exclusive end of the window, as the < in the WHERE clause shows, so
    // times during the last day still count.
    const QPair<QString, QString> janela = JanelaDias(ini, fim);
    QVariantList params{janela.first, janela.second};
    // The inner join also drops sale lines whose product is not in Produtos, so such lines count
    // only when neither filter is in use.
    const bool produtos = tipoProduto != 0 || total > Currency();
    QString sql = QStringLiteral(
        "SELECT c.endereco AS endereco, c.bairro AS bairro, c.cep AS Cep, c.cidade AS Cidade,"
        " c.uf AS Uf, c.nome AS Nome"
        " FROM DVENDA d JOIN Venda v ON v.id_ven = d.ID_VEN JOIN Cliente c ON c.cod_cli = v.cod_cli");
    if (produtos)
        sql += QStringLiteral(" JOIN Produtos p ON p.Cod_pro = d.COD_PRO");
    sql += QStringLiteral(" WHERE d.DtEntrega >= ? AND d.DtEntrega < ?");
    if (tipoProduto != 0) {
        sql += QStringLiteral(" AND p.cod_tpr = ?");
        params << tipoProduto;
    }
    // The sum in HAVING runs over this group, so the sales of two records with the same name and
    // address are added together.
    sql += QStringLiteral(" GROUP BY c.endereco COLLATE NOCASE_U, c.bairro COLLATE NOCASE_U, c.cep COLLATE NOCASE_U,"
                          " c.cidade COLLATE NOCASE_U, c.uf COLLATE NOCASE_U, c.nome COLLATE NOCASE_U");
    if (total > Currency()) {
        sql += QStringLiteral(" HAVING SUM(d.Venda) > ?");
        // Bound as the raw integer: a total of 100,00 compares as 1000000. The parameters must be
        // appended in the order their marks appear in the SQL.
        params << total.raw();
    }
    return LerLinhas(sql + kOrdem, params);
}

ReportData LerEtiquetasPostais(const QDate &dia)
{
    // The grouping folds a customer's several lines of that day into one label. The outer text
    // adds no "?", so the inner query's parameters serve unchanged.
    return LerLinhas(QStringLiteral("SELECT ") + kColunas + QStringLiteral(" FROM (") + LigacoesDoDiaSql()
                         + QStringLiteral(") WHERE postal = 1") + kGrupo + kOrdem,
                     LigacoesDoDiaParametros(dia));
}

ReportData LerEtiquetasTodos(const QDate &ini, const QDate &fim)
{
    const QPair<QString, QString> janela = JanelaDias(ini, fim);
    // No grouping here, so records that agree in all six columns each keep their label; cod_cli,
    // added to the end of the ORDER BY, then settles their order.
    return LerLinhas(QStringLiteral("SELECT ") + kColunas
                         + QStringLiteral(" FROM Cliente WHERE dataapre >= ? AND dataapre < ?") + kOrdem
                         + QStringLiteral(", cod_cli"),
                     {janela.first, janela.second});
}
