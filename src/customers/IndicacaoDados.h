#pragma once

// The referrals' database work, without widgets: the telephone check against other referrals
// and customers, and the city and situation lists. The forms (Unindicacao, UnOutrasIndicacoes)
// call these.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// One entry already holding a telephone: a referral (the referrer's name, the referral's name
// and note) or a customer (its name, who referred it, "Já é cliente").
struct OutraIndicacao {
    QString nomeCli;
    QString nomeIndicacao;
    QString obs;
};

// Every referral whose telephone (trailing blanks ignored) is `telefone`, except the referral
// `ordem` of `codCli` itself (a referral whose customer is gone still counts), with every
// customer whose `telefone` is it; by NomeCli, then NomeIndicacao. `telefone` is compared as
// given (the caller trims it). Throws platform::DbError.
QString ConfereTelefoneSql(); // parameters: telefone, codCli, ordem, telefone
QList<OutraIndicacao> ConfereTelefone(const QString &telefone, const QString &codCli, const QString &ordem);

// The lookup lists (code, text): situations by code, cities by name.
QList<QPair<QVariant, QString>> ListaSituacoes();
QList<QPair<QVariant, QString>> ListaCidades();

// The customer's referrals, by number, as the form's grid shows them (ORDEM, NOME, TELEFONE, OBS);
// none for a code that is no number.
QList<QVariantList> ListaIndicacoes(const QString &codCli);

// The situation a new referral starts with. The first situation registered gets it, and the
// reports count on it, so it is kept even while no row 1 exists.
inline constexpr int SituacaoInicialIndicacao = 1;
