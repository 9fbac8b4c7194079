/*
 * Puts the customers' addresses in a text box as one selected block, so a single copy takes them
 * all. Each showing runs the same listing as the button. The box is emptied first and stays empty
 * if reading fails or finds nothing.
 */
#include "reports/UnRelMail.h"

#include "data/Mensagem.h"
#include "data/UnDMQ.h"
#include "platform/RegisterWidgets.h"
#include "platform/ShowError.h"
#include "reports/ListaEmail.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFrMail *FrMail = nullptr;

TFrMail::TFrMail(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrMail"));
    setWindowTitle(QStringLiteral("Listar E-mail"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    MmMail = new QPlainTextEdit(this);
    MmMail->setObjectName(QStringLiteral("MmMail"));
    MmMail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmMail->setMinimumSize(520, 260);
    RzBitBtn1 = platform::namedButton(this, "RzBitBtn1", QStringLiteral("Listar"));
    RzBitBtn2 = platform::namedButton(this, "RzBitBtn2", QStringLiteral("Fechar"));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(MmMail);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(RzBitBtn1);
    botoes->addWidget(RzBitBtn2);
    coluna->addLayout(botoes);
    // Ties the dialog to its size hint, so the user cannot resize it; the box's minimum size above
    // decides how large it is.
    coluna->setSizeConstraint(QLayout::SetFixedSize);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TFrMail::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &TFrMail::RzBitBtn2Click);
    TraduzirForm(this);
}

void TFrMail::FormShow()
{
    MmMail->clear();
    RzBitBtn1Click();
}

void TFrMail::RzBitBtn1Click()
{
    MmMail->clear();
    std::optional<QString> lista;
    // False means an error was already reported; success with an empty optional means there was
    // nothing to list.
    if (!platform::runOrShowError([&] { lista = ListarEmails(); }))
        return;
    if (!lista) {
        NaoEncontrou();
        return;
    }
    MmMail->setPlainText(*lista);
    MmMail->selectAll();
}

void TFrMail::RzBitBtn2Click() { close(); }
