#pragma once

// The team and its organisation, without widgets: the distributor IDs as the team register
// types them and the organisation tree under the distributor.

#include <QList>
#include <QString>

// An ID's digits only (dash and blanks dropped): how IDs are compared, since the configuration
// keeps the distributor's ID without its dash while the team's IDs are stored "12-3456789".
QString DigitosId(const QString &id);
// Nine digits in the dashed form the team's IDs are stored in ("123456789" -> "12-3456789");
// any other text is given back as it is.
QString IdComTraco(const QString &id);
// A whole member ID: two digits, the dash and six or seven digits.
bool IdEquipeCompleto(const QString &id);

// One member of the organisation tree, in the order of a depth-first walk: each member's
// recruits follow it, in name order. `pai` is the index of the sponsor's entry, -1 for the
// distributor's direct recruits (level 1).
struct NoOrganizacao {
    QString id;
    QString nome;
    int nivel = 1;
    int pai = -1;
};

// Every member reached from the distributor `idDistribuidor` through the first sponsors, read
// with one statement. IDs match by their digits; an empty distributor ID has no recruits; a
// member already in the tree, or with the distributor's own ID, is left out, so a sponsor cycle
// ends. Throws platform::DbError.
QList<NoOrganizacao> LerOrganizacao(const QString &idDistribuidor);
// "2 - 12-3456789 - Maria"
QString TextoNoOrganizacao(const NoOrganizacao &no);
