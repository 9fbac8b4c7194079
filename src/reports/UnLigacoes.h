#pragma once

#include "platform/GlobalWindow.h"

#include <QDateTime>
#include <QDialog>

class TFrLigacao;
extern TFrLigacao *FrLigacao;

// "Relatório de Ligações": the follow-up calls due on a day. Never shown: the calls reminder
// calls ListarLigacoes.
class TFrLigacao : public platform::GlobalWindow<TFrLigacao, FrLigacao, QDialog> {
    Q_OBJECT
public:
    explicit TFrLigacao(QWidget *parent = nullptr);

    // Previews the calls due on the date part of `data`, or shows "Não Encontrou!".
    void ListarLigacoes(const QDateTime &data);
};
