#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QPushButton;

class TFrAuxTraducao;
extern TFrAuxTraducao *FrAuxTraducao;

// "Atualização do Dicionário": moves dictionary entries between the table and "AuxTra.txt".
// The program never shows it; the program update calls ImportarDicionario.
class TFrAuxTraducao : public platform::GlobalWindow<TFrAuxTraducao, FrAuxTraducao, QDialog> {
    Q_OBJECT
public:
    explicit TFrAuxTraducao(QWidget *parent = nullptr);

    void setNomeArquivo(const QString &arquivo);
    // "Gerar": the whole table to the local file.
    void GerarArquivo();
    // "Atualizar": downloads the maker's dictionary to the local file and merges it; a failed
    // download shows "Arquivo não Encontrado" and imports nothing.
    void ImportarDicionario();
    bool GravarDados(const QString &codLin, const QString &textoOri, const QString &textoTra);

    QPushButton *BuGerar = nullptr;
    QPushButton *BuAtualizar = nullptr;

private:
    QString m_arquivo;
};

// The maker's dictionary: "AuxTra.txt" in the folder above the download folder.
QString enderecoDicionario(const QString &baseDownload);
