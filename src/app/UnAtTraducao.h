#pragma once

#include <QDialog>

class QPushButton;

// "Atualização do Dicionário": moves dictionary entries between the table and "AuxTra.txt".
// The program never shows it; the program update calls ImportarDicionario.
class TFrAuxTraducao : public QDialog {
    Q_OBJECT
public:
    explicit TFrAuxTraducao(QWidget *parent = nullptr);
    ~TFrAuxTraducao() override;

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

extern TFrAuxTraducao *FrAuxTraducao;

// The maker's dictionary: "AuxTra.txt" in the folder above the download folder.
QString enderecoDicionario(const QString &baseDownload);
