#pragma once

// The customer photos' database and file work, without widgets: the list, the next number,
// saving a chosen file as a numbered copy in the photo folder with its row, deleting a photo and
// reading a photo at the size it is shown. The forms (UnFotos, UnCadFotos) call these.

#include <QDate>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The folder the customer photos are copied to: the program's folder + "Fotos/".
QString PastaFotos();

// A stored NomeArq names a file of the photo folder only when it is a bare name: not empty, no
// "/", "\" or ":", not "." or "..". Anything else (a restored backup may hold any text) is never
// opened or deleted.
bool NomeArquivoFotoValido(const QString &nomeArq);
// The photo folder's path of a stored name (trimmed), or empty when it is not a bare name.
QString CaminhoArquivoFoto(const QString &nomeArq);

// One photo as the viewer's lists show it: "dd/mm/yyyy n descrição".
struct FotoCliente {
    int ordem = 0;
    QDate data;
    QString descricao;
    QString nomeArq;
    QString texto;
};
// The customer's photos by date, then number.
QList<FotoCliente> ListaFotos(const QString &codCli);
// Highest photo number of the customer + 1 (1 for the first).
int ProximaOrdemFoto(const QString &codCli);

// Why a chosen file cannot be a photo (missing, over 50 MB, not a picture), in Portuguese; empty
// when it can.
QString ConfereArquivoFoto(const QString &arquivo);

// Saves a photo: the number (highest + 1) is taken inside the transaction, the chosen file is
// copied to a temporary file of the photo folder (made when missing) and renamed over any file
// named "<code>_<number><.ext>" (no row can own it, as that number is free), then the row is
// written and committed. Any failure leaves no row and no new file; `erro` names the file.
struct FotoSalva {
    int ordem = 0;
    QString nomeArq;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
FotoSalva SalvarFoto(const QString &codCli, const QDate &data, const QString &descricao, const QString &arquivo);

// Deletes the photo's row, then, once committed, its file (a missing file is ignored; a stored
// name that is not a bare name deletes the row only). Returns the message of a file that exists
// but could not be removed, else empty. Throws platform::DbError when the row cannot be deleted.
QString ExcluirFoto(const QString &codCli, int ordem);

// The photo of a stored name scaled to fit `caixa` with its proportions kept, decoded at that
// size; a null image for a name that is not a bare name, a missing or undecodable file.
QImage LerFotoAjustada(const QString &nomeArq, const QSize &caixa);
// The same for any picture file (the preview of a chosen file).
QImage LerImagemAjustada(const QString &caminho, const QSize &caixa);
