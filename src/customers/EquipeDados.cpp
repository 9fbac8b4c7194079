/*
 * Normalises member IDs and turns the flat Equipe table into a tree listed in depth-first order.
 * Members are linked through DigitosId, so a dash or blank in either ID does not break a match.
 * LerOrganizacao loads the table once, groups members under their sponsor's digits and walks those
 * groups with its own stack.
 */
#include "customers/EquipeDados.h"

#include "platform/Database.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <utility>

QString DigitosId(const QString &id)
{
    QString out;
    out.reserve(id.size());
    for (const QChar c : id)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

QString IdComTraco(const QString &id)
{
    const QString d = DigitosId(id);
    // The second test uses the trimmed length, so nine digits mixed with anything else, such as an
    // already dashed "12-3456789" (10 characters), come back untouched.
    if (d.size() != 9 || d.size() != id.trimmed().size())
        return id;
    return d.left(2) + QLatin1Char('-') + d.mid(2);
}

bool IdEquipeCompleto(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{2}-[0-9]{6,7}$"));
    return re.match(id.trimmed()).hasMatch();
}

QList<NoOrganizacao> LerOrganizacao(const QString &idDistribuidor)
{
    struct Membro {
        QString id, nome, chave;
    };
    QList<Membro> membros;
    QHash<QString, QList<int>> recrutas; // sponsor's digits -> members, in name order
    QSqlQuery q = platform::exec(
        QStringLiteral("SELECT id, nome, \"1PatrocinadorID\" FROM Equipe ORDER BY nome COLLATE PTBR, id"));
    while (q.next()) {
        const int i = static_cast<int>(membros.size());
        membros.append({q.value(0).toString(), q.value(1).toString(), DigitosId(q.value(0).toString())});
        const QString patrocinador = DigitosId(q.value(2).toString());
        if (!patrocinador.isEmpty())
            recrutas[patrocinador].append(i);
    }

    QList<NoOrganizacao> arvore;
    const QString raiz = DigitosId(idDistribuidor);
    if (raiz.isEmpty())
        return arvore;
    QSet<int> naArvore;
    // Depth first without recursion (a long sponsor chain must not exhaust the stack): each
    // entry is a sponsor's node and the position reached in its recruits.
    struct Passo {
        QString chave;
        int no;
        int proximo = 0;
    };
    QList<Passo> pilha{{raiz, -1}};
    while (!pilha.isEmpty()) {
        Passo &p = pilha.last();
        const QList<int> &filhos = recrutas.value(p.chave);
        if (p.proximo >= filhos.size()) {
            pilha.removeLast();
            continue;
        }
        // The position moves on before the member is judged, so the walk resumes at the next
        // sibling after a skip or a finished subtree.
        const int m = filhos.at(p.proximo++);
        const Membro &membro = membros.at(m);
        if (naArvore.contains(m) || membro.chave == raiz)
            continue;
        naArvore.insert(m);
        // `p` refers into `pilha`, so it must not be used after the append below, which may move
        // the entries. A sponsor is stored before its recruits, so its level is ready here:
        // recruits of a level 2 member get 3.
        const int nivel = p.no < 0 ? 1 : arvore.at(p.no).nivel + 1;
        arvore.append({membro.id, membro.nome, nivel, p.no});
        // A member without digits in its ID sponsors nobody (blank sponsors are no link).
        if (!membro.chave.isEmpty())
            pilha.append({membro.chave, static_cast<int>(arvore.size()) - 1});
    }
    return arvore;
}

QString TextoNoOrganizacao(const NoOrganizacao &no)
{
    // The three texts go in with one arg call, so a "%1" inside a name stays as text.
    return QStringLiteral("%1 - %2 - %3").arg(QString::number(no.nivel), no.id, no.nome);
}
