// Translation of the system's texts through the dictionary table Traducao.

#include "data/UnDMQ.h"

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/ShowError.h"
#include "platform/TrimBlanks.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMetaProperty>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <stdexcept>
#include <typeinfo>

namespace {

const QString kCaption = QStringLiteral("caption");
const QString kHint = QStringLiteral("hint");

// The Qt property that holds what the older toolkit called a component's caption or hint; for
// any other name, the property of that name without regard to case. Empty when there is none.
QByteArray propriedadeQt(const QObject *c, const QString &name)
{
    if (name.compare(kCaption, Qt::CaseInsensitive) == 0) {
        if (qobject_cast<const QGroupBox *>(c) || qobject_cast<const QMenu *>(c))
            return "title";
        if (qobject_cast<const QLabel *>(c) || qobject_cast<const QAbstractButton *>(c)
            || qobject_cast<const QAction *>(c))
            return "text";
        return {};
    }
    if (name.compare(kHint, Qt::CaseInsensitive) == 0) {
        if (c->isWidgetType() || qobject_cast<const QAction *>(c))
            return "toolTip";
        return {};
    }
    const QMetaObject *mo = c->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (QString::fromLatin1(p.name()).compare(name, Qt::CaseInsensitive) == 0)
            return p.name();
    }
    return {};
}

// Translates a text property of the component in place: trimmed, looked up, written back;
// an empty or blank value is left alone.
void traduzirPropriedade(QObject *c, const QString &name)
{
    const QByteArray prop = propriedadeQt(c, name);
    if (prop.isEmpty())
        return;
    const QString v = platform::trimBlanks(c->property(prop.constData()).toString());
    if (!v.isEmpty())
        SetPropriedade(c, name, Traduzir(v));
}

// Only the plain grid classes themselves: a derived grid (the pack's grids) keeps its titles.
// The exact type, since a derived class need not declare its own meta-object.
bool gradeSimples(const QObject *c)
{
    const std::type_info &t = typeid(*c);
    return t == typeid(QTableView) || t == typeid(QTableWidget) || t == typeid(QTreeView) || t == typeid(QTreeWidget);
}

void traduzirTitulos(QAbstractItemView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    for (int col = 0; col < model->columnCount(); ++col) {
        const QString title = platform::trimBlanks(model->headerData(col, Qt::Horizontal).toString());
        const QString tr = Traduzir(title);
        if (!tr.isEmpty() && tr != model->headerData(col, Qt::Horizontal).toString())
            model->setHeaderData(col, Qt::Horizontal, tr);
    }
}

void traduzirAbas(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        const QString text = platform::trimBlanks(tabs->tabText(i));
        if (!text.isEmpty())
            tabs->setTabText(i, Traduzir(text));
        const QString tip = platform::trimBlanks(tabs->tabToolTip(i));
        if (!tip.isEmpty())
            tabs->setTabToolTip(i, Traduzir(tip));
    }
}

[[noreturn]] void erroConversao(const QString &value, const char *kind)
{
    throw std::invalid_argument(
        QStringLiteral("\"%1\" não é um valor %2 válido.").arg(value, QString::fromUtf8(kind)).toStdString());
}

} // namespace

QString ChaveTraducao(const QString &original) { return platform::trimBlanks(original).toCaseFolded(); }

void GravarTraducao(qint64 lingua, const QString &original, const QString &traducao)
{
    platform::exec(QStringLiteral(
                       "INSERT INTO Traducao (cod_lin, TextoOri, TextoOriChave, TextoTra) VALUES (?, ?, ?, ?)"),
                   {lingua, original, ChaveTraducao(original), traducao});
}

QString Traduzir(const QString &text)
{
    QString t = platform::trimBlanks(text);
    if (!DMQ || DMQ->Lingua == 0)
        return t;
    // A failure is shown, and the text goes out untranslated: messages are often shown while
    // handling another failure.
    QString tr;
    platform::runOrShowError([&] {
        // A query of its own: callers may be in the middle of reading one of theirs.
        // By the stored key, which a plain index serves (Traducao.TextoOriChave).
        tr = platform::trimBlanks(
            platform::scalar(
                QStringLiteral(
                    "SELECT TextoTra FROM Traducao WHERE cod_lin = ? AND TextoOriChave = ? ORDER BY id_Tra LIMIT 1"),
                {DMQ->Lingua, ChaveTraducao(t)})
                .toString());
    });
    return tr.isEmpty() ? t : tr;
}

void TraduzirForm(QWidget *form)
{
    if (!DMQ || !form)
        return;
    DMQ->Lingua = DMQ->ArqIni.readInteger(QStringLiteral("Traducao"), QStringLiteral("Lingua"), 0);
    if (DMQ->Lingua == 0)
        return;
    form->setWindowTitle(Traduzir(form->windowTitle()));
    const QList<QObject *> children = form->findChildren<QObject *>();
    for (QObject *c : children) {
        traduzirPropriedade(c, kCaption);
        traduzirPropriedade(c, kHint);
        if (auto *tabs = qobject_cast<QTabWidget *>(c))
            traduzirAbas(tabs);
        if (gradeSimples(c))
            traduzirTitulos(static_cast<QAbstractItemView *>(c));
    }
}

void SetPropriedade(QObject *component, const QString &name, const QString &value)
{
    const QByteArray prop = component ? propriedadeQt(component, name) : QByteArray();
    if (prop.isEmpty()) {
        platform::dialogs().showMessage(Traduzir(QStringLiteral("Propriedade não achada")));
        return;
    }
    const QMetaProperty p = component->metaObject()->property(component->metaObject()->indexOfProperty(prop));
    QVariant v;
    bool ok = true;
    if (p.isEnumType() && !p.isFlagType()) {
        const int k = p.enumerator().keyToValue(value.toLatin1().constData(), &ok);
        if (!ok)
            erroConversao(value, "da enumeração");
        v = k;
    } else {
        switch (p.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            v = value.toInt(&ok, 10);
            if (!ok)
                erroConversao(value, "inteiro");
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            v = value.toLongLong(&ok, 10);
            if (!ok)
                erroConversao(value, "inteiro");
            break;
        case QMetaType::Bool:
            // A boolean is an enumeration of False and True.
            if (value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                v = true;
            else if (value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                v = false;
            else
                erroConversao(value, "lógico");
            break;
        case QMetaType::QChar:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            if (value.isEmpty())
                erroConversao(value, "de caractere");
            v = QVariant::fromValue(value.at(0));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(value, &ok);
            if (!ok)
                erroConversao(value, "numérico");
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QVariant:
            v = value;
            break;
        default:
            platform::dialogs().showMessage(Traduzir(QStringLiteral("Este tipo não é suportado por este programa")));
            return;
        }
    }
    component->setProperty(prop.constData(), v);
}
