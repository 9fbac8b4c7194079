#include "sales/UnCodigoBarras.h"

#include "platform/Dialogs.h"

namespace {

const QDate DataBaseFator(1997, 10, 7);

QStringList *g_avisos = nullptr; // set by a ColetorAvisosCodigoBarras

void avisar(const QString &texto)
{
    // With no collector alive the message box comes up at once; otherwise an identical text
    // already in the list is dropped, so many slips with the same trouble give one message.
    if (!g_avisos)
        platform::dialogs().showMessage(texto);
    else if (!g_avisos->contains(texto))
        g_avisos->append(texto);
}

// Adds up the digits of `text` from the last to the first, each weighted by `peso` (called
// with the running position from the right, skipping index `pular`). A character that is not
// a digit counts 0 and clears `todosDigitos`.
template <typename Peso> int somaPonderada(const QString &text, qsizetype pular, bool &todosDigitos, Peso peso)
{
    int soma = 0;
    int posicao = 0;
    todosDigitos = true;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (i == pular)
            continue;
        const int d = text.at(i).unicode() - '0';
        if (d < 0 || d > 9)
            todosDigitos = false;
        else
            soma += peso(d, posicao);
        ++posicao;
    }
    return soma;
}

// The digit as one character; input with anything but digits has no check digit, so it says so.
QString digitoComoTexto(int digito, bool valido, const QString &erro)
{
    QString texto = QString::number(digito);
    if (texto.size() > 1 || !valido)
        avisar(erro);
    return texto;
}

bool soDigitos(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

ColetorAvisosCodigoBarras::ColetorAvisosCodigoBarras(QStringList *avisos) : m_anterior(g_avisos) { g_avisos = avisos; }

ColetorAvisosCodigoBarras::~ColetorAvisosCodigoBarras() { g_avisos = m_anterior; }

QString ZerosEsquerda(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

int FatorVencimento(const QDate &vencimento)
{
    const qint64 dias = DataBaseFator.daysTo(vencimento);
    if (dias <= 9999)
        return static_cast<int>(dias);
    // From 22 February 2025 the four digits start over at 1000 and wrap every 9000 days.
    return static_cast<int>((dias - 10000) % 9000 + 1000);
}

QString DigitoCodigoBarras(const QString &codigo)
{
    bool valido = true;
    const int soma = somaPonderada(codigo, 4, valido, [](int d, int posicao) { return d * (2 + posicao % 8); });
    int digito = 11 - soma % 11;
    if (digito == 10 || digito == 11)
        digito = 1;
    return digitoComoTexto(digito, valido,
                           QStringLiteral("Erro no cálculo do dígito verificador do código de barras."));
}

CodigoBarrasDOC MontarCodigoBarras(int banco, int moeda, qint64 convenio, const QDate &vencimento,
                                   platform::Currency valor, qint64 nossoNumero, qint64 prefixo)
{
    CodigoBarrasDOC r;
    QString &codigo = r.codigo;
    codigo = ZerosEsquerda(banco, 3) + ZerosEsquerda(moeda, 1) + QLatin1Char('0');
    codigo += ZerosEsquerda(FatorVencimento(vencimento), 4);
    codigo += ZerosEsquerda(valor.toCentsTruncated(), 10);

    if (convenio >= 1000000) {
        r.nossoNumero = ZerosEsquerda(nossoNumero, 10);
        codigo += QStringLiteral("000000") + ZerosEsquerda(convenio, 7) + r.nossoNumero + QStringLiteral("18");
    } else {
        r.nossoNumero = ZerosEsquerda(prefixo, 5) + ZerosEsquerda(nossoNumero, 12);
        codigo += ZerosEsquerda(convenio, 6) + r.nossoNumero + QStringLiteral("21");
    }

    codigo.replace(4, 1, DigitoCodigoBarras(codigo));

    if (FatorVencimento(QDate(2000, 10, 16)) != 1105)
        avisar(QStringLiteral("Erro no cálculo do fator de vencimento! - Parar de emitir os DOCs."));
    // A negative value or a date before the base date leaves a sign in the code: no bank reads it.
    if (codigo.size() != 44 || !soDigitos(codigo))
        avisar(QStringLiteral("Erro no Código de Barras! - Parar de emitir os DOCs."));
    return r;
}

QString DigitoLinhaDigitavel(const QString &campo)
{
    bool valido = true;
    const int soma = somaPonderada(campo, -1, valido, [](int d, int posicao) {
        const int produto = d * (posicao % 2 == 0 ? 2 : 1);
        return produto > 9 ? produto - 9 : produto;
    });
    int digito = 10 - soma % 10;
    if (digito == 10)
        digito = 0;
    return digitoComoTexto(digito, valido, QStringLiteral("Erro no cálculo do dígito verificador da linha digitável."));
}

QString MontarLinhaDigitavel(const QString &codigo)
{
    const auto campoComDigito = [](const QString &campo) {
        return campo.left(5) + QLatin1Char('.') + campo.mid(5) + DigitoLinhaDigitavel(campo);
    };
    const QString campo1 = codigo.mid(0, 4) + codigo.mid(19, 5);
    const QString campo2 = codigo.mid(24, 10);
    const QString campo3 = codigo.mid(34, 10);
    const QString separador = QStringLiteral("  ");
    QString linha = campoComDigito(campo1) + separador + campoComDigito(campo2) + separador + campoComDigito(campo3)
                    + separador + codigo.mid(4, 1) + separador + codigo.mid(5, 14);
    if (linha.size() != 58)
        avisar(QStringLiteral("Erro na Linha Digitável! - Parar de emitir os DOCs."));
    return linha;
}
