/*
 * Builds the small window with the program's name and version number. The constructor creates the
 * widgets and ends with FormCreate, which translates their texts, so a widget added after that
 * call would stay untranslated.
 */
#include "app/UnSobre.h"

#include "data/UnDMQ.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrSobre *FrSobre = nullptr;

TFrSobre::TFrSobre(QWidget *parent) : GlobalWindow(parent)
{
    setObjectName(QStringLiteral("FrSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 18);
    column->setSpacing(10);
    auto *nome = new QLabel(QStringLiteral("Quorvanta"), this);
    nome->setObjectName(QStringLiteral("LbNome"));
    QFont f = nome->font();
    // Scaled from the label's own font instead of a fixed size, so the name follows the system
    // font: 10 points become 26.
    f.setPointSizeF(f.pointSizeF() * 2.6);
    f.setBold(true);
    nome->setFont(f);
    nome->setAlignment(Qt::AlignCenter);
    column->addWidget(nome);

    auto *versionRow = new QHBoxLayout;
    versionRow->addStretch(1);
    LbVersao = new QLabel(QStringLiteral("Versão"), this);
    LbVersao->setObjectName(QStringLiteral("LbVersao"));
    versionRow->addWidget(LbVersao);
    // The version the executable was built as (the Windows build puts the same number in its
    // version information).
    LbNumVersao = new QLabel(QStringLiteral(QUORVANTA_VERSION), this);
    LbNumVersao->setObjectName(QStringLiteral("LbNumVersao"));
    // Lets the user select the number with the mouse and copy it.
    LbNumVersao->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versionRow->addWidget(LbNumVersao);
    versionRow->addStretch(1);
    column->addLayout(versionRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BuFechar"));
    // Makes Enter close the window.
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &TFrSobre::BuFecharClick);
    buttons->addWidget(fechar);
    buttons->addStretch(1);
    column->addSpacing(8);
    column->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Must stay last, since FormCreate uses LbVersao and passes the whole form to TraduzirForm.
    FormCreate();
}

void TFrSobre::FormCreate()
{
    LbVersao->setText(Traduzir(LbVersao->text()));
    TraduzirForm(this);
}

// On a QDialog, close() also ends a running exec(), with the rejected result.
void TFrSobre::BuFecharClick() { close(); }
