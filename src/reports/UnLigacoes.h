#pragma once

#include <QDateTime>
#include <QDialog>

// "Relatório de Ligações": the follow-up calls due on a day. Never shown: the calls reminder
// calls ListarLigacoes.
class TFrLigacao : public QDialog {
    Q_OBJECT
public:
    explicit TFrLigacao(QWidget *parent = nullptr);
    ~TFrLigacao() override;

    // Previews the calls due on the date part of `data`, or shows "Não Encontrou!".
    void ListarLigacoes(const QDateTime &data);
};

extern TFrLigacao *FrLigacao;
