#pragma once

#include "data/ConfigRow.h"
#include "platform/IniStore.h"

#include <QColor>
#include <QObject>
#include <QString>

// The central data module: the one connection, the settings store, the configuration row and
// the shared operations every form stands on. One instance, DMQ, for the whole run.
class TDMQ : public QObject {
    Q_OBJECT
public:
    explicit TDMQ(QObject *parent = nullptr);
    ~TDMQ() override;

    // Start of the data module, in order: grid colour, download base, settings file, price file
    // names (read and written back), database file, connection, schema upgrade, configuration row.
    // Throws platform::DbError (message in Portuguese, naming the file) when the start fails.
    void DataModuleCreate();

    QString AuxCaminhoWEB;
    QString NomeArquivoBd;
    QString NomeArquivoBdPreco;
    QString NomeArquivoBdPrecoInternet;
    int Lingua = 0;
    QColor clCorGridPar;

    platform::IniStore ArqIni;
    ConfigRow QrConfig;
};

extern TDMQ *DMQ;

class QWidget;

// Translation of the system's texts through the dictionary table, for the language set in the
// settings; with language 0 a text comes back trimmed and a form is left as it is.
QString Traduzir(const QString &text);
void TraduzirForm(QWidget *form);
