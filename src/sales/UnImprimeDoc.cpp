/*
 * Turns a text of slip ids into report data, then into a layout, and opens the preview, stopping
 * early when reading fails or gives no rows.
 */
#include "sales/UnImprimeDoc.h"

#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/ReportDocument.h"
#include "platform/ShowError.h"
#include "sales/DocDados.h"

TFrImprimeDoc *FrImprimeDoc = nullptr;

TFrImprimeDoc::TFrImprimeDoc(QObject *parent) : GlobalWindow(parent) { setObjectName(QStringLiteral("FrImprimeDoc")); }

void TFrImprimeDoc::VisualizarDOC(const QString &ids)
{
    QStringList avisos;
    platform::ReportData dados;
    QString texto;
    const bool ok = platform::runOrShowError([&] {
        dados = doc::DadosImpressao(doc::IdsDoTexto(ids), &avisos);
        if (dados.rowCount() > 0)
            texto = doc::TextoDOC();
    });
    if (!ok)
        return;
    if (dados.rowCount() == 0) {
        platform::dialogs().showMessage(QStringLiteral("Não Encontrou DOC"));
        return;
    }
    // The notices gathered while reading wait until rows are known to exist, so a run without rows
    // shows only its own message.
    for (const QString &aviso : std::as_const(avisos))
        platform::dialogs().showMessage(aviso);
    platform::previewReport(doc::LayoutDOC(texto, DMQ->QrConfig.nome(), DMQ->QrConfig.id()), dados);
}
