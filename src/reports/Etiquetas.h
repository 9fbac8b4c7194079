#pragma once

// The address labels without widgets: the three selections, the sheet as the settings describe
// it, the column positions file and the checks "Salvar" makes before it writes anything.

#include "platform/Currency.h"
#include "platform/Report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class IniStore;
}

// The sheet's layout as section [Etiquetas] of the settings keeps it (margins and label height
// in mm, paper in whole mm).
struct ConfigEtiquetas {
    double direita = 6.0;
    double esquerda = 63.0;
    double superior = 14.0;
    double inferior = 7.0;
    int colunas = 3;
    double altura = 25.4;
    int folhaAltura = 279;
    int folhaLargura = 216;
};

ConfigEtiquetas LerConfigEtiquetas(const platform::IniStore &ini);
// Writes the eight keys; false when the settings file could not be written.
bool GravarConfigEtiquetas(platform::IniStore &ini, const ConfigEtiquetas &c);

// The left edge of each label column in thousandths of a mm, as the sheet was designed.
QList<int> PosicoesPadrao();

// The texts of the eight edits of "Configuração", in the order the form shows them.
struct TextosConfigEtiquetas {
    QString direita, esquerda, superior, inferior, colunas, altura, folhaAltura, folhaLargura;
};
// The edits as the form shows them: decimals with two places and a comma, whole numbers bare.
TextosConfigEtiquetas TextosDe(const ConfigEtiquetas &c);

// What "Salvar" would write, checked whole: a bad value names its field (`campo` is the index of
// the edit in TextosConfigEtiquetas' order, 8 for the column memo) and nothing is written.
struct ConferenciaEtiquetas {
    ConfigEtiquetas config;
    QList<int> posicoes;
    QString erro;
    int campo = -1;
    bool ok() const { return erro.isEmpty(); }
};
ConferenciaEtiquetas ConferirEtiquetas(const TextosConfigEtiquetas &textos, const QString &memo);

// The lines of a column memo or of "Colunas.ini": one whole number >= 0 per line, blank lines
// skipped. Nothing when a line is anything else or there is no number at all; `linhaRuim` then
// says which line (1-based; 0 when there is none).
std::optional<QList<int>> LerPosicoes(const QString &texto, int *linhaRuim = nullptr);
QString TextoPosicoes(const QList<int> &posicoes);

// "Colunas.ini" beside the program.
QString ArquivoColunas();
// The file's positions; nothing when it does not exist. A file that cannot be read, is larger
// than 64 KB or holds anything but positions gives nothing too and sets `erro` to a message
// naming it; the file is left as it is.
std::optional<QList<int>> LerArquivoColunas(const QString &arquivo, QString &erro);
// Replaces the file whole, or leaves it as it was and gives the reason.
bool GravarArquivoColunas(const QString &arquivo, const QList<int> &posicoes, QString &erro);

// The three address lines of a label: street and district; a blank line; postcode, city and
// state ("01000-000 São Paulo/SP"; " Campinas/SP" without a postcode). Parts are trimmed; NULL
// is empty.
QString LinhasEndereco(const QString &endereco, const QString &bairro, const QString &cep, const QString &cidade,
                       const QString &uf);

// The label sheet: paper, margins and the label height from the settings, the columns at
// `posicoes` (thousandths of a mm from the paper's left edge), the name above the address.
platform::Report LayoutEtiquetas(const ConfigEtiquetas &c, const QList<int> &posicoes);

// The selections: endereco, bairro, Cep, Cidade, Uf, Nome, by name. The first two give one row
// per distinct name and address.
// Customers with sale lines delivered from `ini` to `fim` (whole days); `tipoProduto` 1 or 2
// counts only lines of that product type (0 every line); a `total` above 0 keeps only those whose
// counted lines add up to more.
platform::ReportData LerEtiquetasVendas(const QDate &ini, const QDate &fim, int tipoProduto, platform::Currency total);
// Customers with a postcard due on `dia`.
platform::ReportData LerEtiquetasPostais(const QDate &dia);
// Customers registered from `ini` to `fim`, one row each.
platform::ReportData LerEtiquetasTodos(const QDate &ini, const QDate &fim);
