#pragma once

#include "platform/GlobalWindow.h"

#include <QDialog>

class QLabel;

class TFrSobre;
extern TFrSobre *FrSobre;

// About: the program's name and the version it was built as.
class TFrSobre : public platform::GlobalWindow<TFrSobre, FrSobre, QDialog> {
    Q_OBJECT
public:
    explicit TFrSobre(QWidget *parent = nullptr);
    void FormCreate();
    void BuFecharClick();
    QLabel *LbVersao = nullptr;    // "Versão"
    QLabel *LbNumVersao = nullptr; // the number
};
