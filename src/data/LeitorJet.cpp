/*
 * Reads tables out of a Jet database by running a separate reader program and parsing the records
 * it writes to its standard output. The LeitorJet constructor refuses files that cannot be Jet by
 * their first bytes and size; each later request is one run of executar, which holds the process
 * to limits of memory, output and time. interpretar turns the output into tables, and executar
 * accepts them only when the process ended well and each requested name was answered. Failures
 * come out as ErroJet with a message for the user.
 */
#include "data/LeitorJet.h"

#include "platform/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// The index found is also the position of the column's value within each row; -1 when there is no
// such column.
int TabelaJet::coluna(const QString &nome) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Asks for the tables one at a time; LeitorJet has its own version, which gets them all from a
// single run of the reader.
QList<TabelaJet> FontePrecos::lerTabelas(const QStringList &nomes)
{
    QList<TabelaJet> out;
    for (const QString &n : nomes)
        out << tabela(n);
    return out;
}

namespace {

// executar copies these at its start, so a change counts from the next run on.
LimitesLeitorJet g_limites;

const QString kPrograma = QStringLiteral("quorvanta-leitorjet");

QString mostrado(const QString &arquivo) { return QDir::toNativeSeparators(arquivo); }

// Beside the executable; tests and benches run from their own folders of the build.
QString programaLeitor()
{
    QStringList pastas{QCoreApplication::applicationDirPath()};
#ifdef QUORVANTA_BUILD_BIN
    pastas << QStringLiteral(QUORVANTA_BUILD_BIN);
#endif
    // Given a list of folders, findExecutable looks only there and not in the PATH; the result is
    // empty when the program is missing.
    return QStandardPaths::findExecutable(kPrograma, pastas);
}

// Money as libmdb writes it: the exact ten-thousandths as "-123.4567", whatever the locale.
QVariant dinheiro(const QByteArray &texto)
{
    const std::optional<platform::Currency> c = platform::Currency::parse(QString::fromLatin1(texto));
    // An amount that does not parse is kept as its text, so the caller receives a string instead
    // of a Currency.
    return c ? QVariant::fromValue(*c) : QVariant(QString::fromUtf8(texto));
}

// What one run of the reader wrote: the file's tables and those asked for, in order.
struct Leitura {
    QStringList tabelas;
    QList<TabelaJet> lidas;
    QStringList ausentes;
    QString erro; // the reader's own reason ("abrir", "catalogo", "tabela")
    bool completa = false;
};

// Reads the reader's records; false when they do not follow its format.
bool interpretar(const QByteArray &saida, Leitura &l)
{
    qsizetype pos = 0;
    // Both point into lists that grow: each is taken again right after an append to its list, and
    // `linha` is cleared whenever the table changes.
    TabelaJet *atual = nullptr;
    QVariantList *linha = nullptr;
    while (pos < saida.size()) {
        const char tag = saida.at(pos++);
        const qsizetype doisPontos = saida.indexOf(':', pos);
        // Up to 18 digits always fit a qlonglong; a colon further away belongs to later data, not
        // to this length.
        if (doisPontos < 0 || doisPontos - pos > 18)
            return false;
        bool ok = false;
        const qlonglong tamanho = saida.mid(pos, doisPontos - pos).toLongLong(&ok);
        // Compared by subtraction so that a huge length cannot overflow. For "S9:abc" only 3 bytes
        // remain, and 9 is refused.
        if (!ok || tamanho < 0 || tamanho > saida.size() - doisPontos - 1)
            return false;
        const QByteArray bytes = saida.mid(doisPontos + 1, tamanho);
        pos = doisPontos + 1 + tamanho;
        if (l.completa || !l.erro.isEmpty())
            return false; // nothing after the end
        const auto emValor = [&](QVariant v) {
            // A value needs an open row with room left; `linha` is only set while `atual` is.
            if (!linha || linha->size() >= atual->colunas.size())
                return false;
            *linha << std::move(v);
            return true;
        };
        bool certo = true;
        switch (tag) {
        case 'L':
            l.tabelas << QString::fromUtf8(bytes);
            break;
        case 'T':
            l.lidas.append(TabelaJet{});
            atual = &l.lidas.last();
            linha = nullptr;
            break;
        case 'A':
            l.ausentes << QString::fromUtf8(bytes);
            break;
        case 'C':
            // Columns must all come before the first row, since each row is measured against their
            // number.
            certo = atual && atual->linhas.isEmpty();
            if (certo)
                atual->colunas << QString::fromUtf8(bytes);
            break;
        case 'R':
            // A new row may start only when the previous one has a value for every column; 'E'
            // makes the same test for the last row.
            certo = atual && (!linha || linha->size() == atual->colunas.size());
            if (certo) {
                atual->linhas.append(QVariantList{});
                linha = &atual->linhas.last();
                linha->reserve(atual->colunas.size());
            }
            break;
        case 'E':
            certo = atual && (!linha || linha->size() == atual->colunas.size());
            atual = nullptr;
            linha = nullptr;
            break;
        case 'N':
            certo = emValor(QVariant());
            break;
        case 'I':
            certo = emValor(bytes.toLongLong());
            break;
        case 'M':
            certo = emValor(dinheiro(bytes));
            break;
        case 'F':
            certo = emValor(bytes.toDouble());
            break;
        case 'S':
            certo = emValor(QString::fromUtf8(bytes));
            break;
        case 'X':
            l.erro = QString::fromLatin1(bytes);
            break;
        case 'Z':
            // The end mark counts only outside a table, so output cut within one is never taken as
            // complete.
            certo = !atual;
            l.completa = certo;
            break;
        default:
            return false;
        }
        if (!certo)
            return false;
    }
    // Output that stops between two records also gets here without its end mark, which is why
    // executar tests `completa` as well.
    return true;
}

// One run of the reader on `arquivo`, asking for `nomes`; throws ErroJet past its limits or when
// it fails.
Leitura executar(const QString &arquivo, const QStringList &nomes)
{
    if (!QCoreApplication::instance())
        throw ErroJet(QStringLiteral("sem aplicação para conduzir a leitura de \"%1\"").arg(mostrado(arquivo)));
    const QString programa = programaLeitor();
    if (programa.isEmpty())
        throw ErroJet(QStringLiteral("o programa %1, que lê o arquivo, não está na pasta do sistema").arg(kPrograma));
    const auto danificado = [&](const QString &o) {
        return QStringLiteral("a leitura de \"%1\" %2; o arquivo parece danificado").arg(mostrado(arquivo), o);
    };
    const LimitesLeitorJet limites = g_limites;
    const QLocale ptBr(QLocale::Portuguese, QLocale::Brazil);

    QProcess p;
    p.setProgram(programa);
    p.setArguments(QStringList{arquivo} + nomes);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice()); // libmdb's own complaints
#ifdef Q_OS_UNIX
    const rlim_t memoria = rlim_t(limites.memoriaBytes);
    // Runs in the child between fork and exec, so the limit binds the reader and not this program.
    p.setChildProcessModifier([memoria] {
        const rlimit limite{memoria, memoria};
        setrlimit(RLIMIT_AS, &limite);
    });
#endif
    QByteArray saida;
    QString excedeu;
    QEventLoop loop;
    const auto parar = [&](const QString &motivo) {
        // The first reason is kept: output still arriving after the kill must not replace it.
        if (excedeu.isEmpty())
            excedeu = motivo;
        p.kill();
    };
    const auto ler = [&] {
        saida += p.readAllStandardOutput();
        if (saida.size() > limites.saidaBytes)
            parar(danificado(
                QStringLiteral("passou de %1")
                    .arg(ptBr.formattedDataSize(limites.saidaBytes, 0, QLocale::DataSizeTraditionalFormat))));
    };
    // `loop` is the context of these connections and is destroyed before `p`, so ending the
    // process object cannot call the lambdas afterwards.
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop, ler);
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &loop, [&] {
        parar(danificado(QStringLiteral("passou de %1 segundos").arg(ptBr.toString(limites.tempoMs / 1000.0, 'g', 3))));
    });

    platform::WaitCursor espera;
    platform::CloseBlocker semFechar;
    p.start(QIODevice::ReadOnly);
    if (!p.waitForStarted())
        throw ErroJet(QStringLiteral("o programa %1 não pôde ser iniciado: %2").arg(kPrograma, p.errorString()));
    prazo.start(limites.tempoMs);
    // The reader may already have finished during waitForStarted; its signal would then be past
    // and the loop would wait for nothing. User input is held back, while painting and the
    // process's signals go on.
    if (p.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    prazo.stop();
    // The loop can also end with the reader still running, for instance when the application
    // quits.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    // Collects what was left in the pipe. This can itself pass the output limit, hence the second
    // test of `excedeu`.
    if (excedeu.isEmpty())
        ler();
    if (!excedeu.isEmpty())
        throw ErroJet(excedeu);

    Leitura l;
    // A bad format is not reported yet, because a reason given by the reader makes a more precise
    // message.
    const bool entendida = interpretar(saida, l);
    if (l.erro == QLatin1String("abrir"))
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não é um banco de dados Jet").arg(mostrado(arquivo)));
    if (l.erro == QLatin1String("catalogo"))
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não pôde ser lido").arg(mostrado(arquivo)));
    // Tables are answered in the order asked, so the count of answers is the index of the one that
    // failed: with one read and one absent out of three, it is nomes.at(2).
    const qsizetype vistas = l.lidas.size() + l.ausentes.size();
    if (l.erro == QLatin1String("tabela") && vistas < nomes.size())
        throw ErroJet(
            QStringLiteral("a tabela %1 de \"%2\" não pôde ser lida").arg(nomes.at(vistas), mostrado(arquivo)));
    // Killed by the memory limit, a crash, or a format that does not hold: the same answer.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !entendida || !l.completa
        || vistas != nomes.size())
        throw ErroJet(danificado(QStringLiteral("falhou")));
    return l;
}

} // namespace

LeitorJet::LeitorJet(const QString &arquivo) : m_arquivo(arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile())
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não existe").arg(mostrado(arquivo)));
    if (f.size() == 0)
        throw ErroJet(QStringLiteral("o arquivo \"%1\" está vazio").arg(mostrado(arquivo)));
    // Jet 3 and 4 files and their ACE successors start so; anything else (a web page) is
    // refused without starting the reader.
    const QByteArray inicio = f.open(QIODevice::ReadOnly) ? f.read(0x15) : QByteArray();
    if (inicio.size() < 0x15 || !inicio.startsWith(QByteArray::fromRawData("\0\1\0\0", 4))
        || (inicio.mid(4, 16) != QByteArray("Standard Jet DB\0", 16)
            && inicio.mid(4, 16) != QByteArray("Standard ACE DB\0", 16)))
        throw ErroJet(QStringLiteral("o arquivo \"%1\" não é um banco de dados Jet").arg(mostrado(arquivo)));
    // A Jet file is whole pages (2 KB in Jet 3, 4 KB from Jet 4 on): anything else was cut, by a
    // download too (Qt stops a body at its Content-Length, whatever followed).
    const qint64 pagina = inicio.at(0x14) == 0 ? 2048 : 4096;
    // A file of 6144 bytes is three whole pages of 2048 but one and a half of 4096, so it passes
    // only with version byte 0.
    if (f.size() % pagina != 0)
        throw ErroJet(QStringLiteral("o arquivo \"%1\" está incompleto").arg(mostrado(arquivo)));
}

// With no names asked, the run must bring back no tables, just the list of those in the file.
QStringList LeitorJet::tabelas() { return executar(m_arquivo, {}).tabelas; }

// There is always a first element: lerTabelas returns one table per name or throws.
TabelaJet LeitorJet::tabela(const QString &nome) { return lerTabelas({nome}).constFirst(); }

QList<TabelaJet> LeitorJet::lerTabelas(const QStringList &nomes)
{
    const Leitura l = executar(m_arquivo, nomes);
    // The reader answers in the order asked, "absent" in place of a missing table.
    QList<TabelaJet> out;
    qsizetype lida = 0;
    for (const QString &nome : nomes) {
        bool ausente = false;
        for (const QString &a : l.ausentes)
            ausente = ausente || a == nome;
        if (ausente)
            throw ErroJet(QStringLiteral("a tabela %1 não existe em \"%2\"").arg(nome, mostrado(m_arquivo)));
        // A missing table has already thrown, so `lida` keeps step with the names, and executar
        // has checked that the answers are as many as the names.
        out << l.lidas.at(lida++);
    }
    return out;
}

namespace LeitorJetTesting {
void setLimites(const LimitesLeitorJet &limites) { g_limites = limites; }
void reset() { g_limites = {}; }
} // namespace LeitorJetTesting
