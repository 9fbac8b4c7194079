#pragma once

#include <QDialog>

class QLabel;

// About: the program's name and the version it was built as.
class TFrSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFrSobre(QWidget *parent = nullptr);
    ~TFrSobre() override;
    void FormCreate();
    void BuFecharClick();
    QLabel *LbVersao = nullptr;    // "Versão"
    QLabel *LbNumVersao = nullptr; // the number
};

extern TFrSobre *FrSobre;
