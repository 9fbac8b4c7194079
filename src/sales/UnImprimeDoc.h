#pragma once

#include "platform/GlobalWindow.h"

#include <QObject>
#include <QString>

class TFrImprimeDoc;
extern TFrImprimeDoc *FrImprimeDoc;

// The collection-slip print: never shown, only its entry point is used. Created by the slip
// window on first use and kept until the program ends.
class TFrImprimeDoc : public platform::GlobalWindow<TFrImprimeDoc, FrImprimeDoc, QObject> {
    Q_OBJECT
public:
    explicit TFrImprimeDoc(QObject *parent = nullptr);

    // Previews the open slips of `ids` ("1, 2, 3") on accounts of bank 1, one page each, or
    // shows "Não Encontrou DOC" when none qualifies. The bar-code and line checks' messages are
    // shown before the preview, each once.
    void VisualizarDOC(const QString &ids);
};
