// What every window gets from the start step: Qt's own texts in Portuguese, bare titles, the
// focus frame in each colour style and combo pop-ups of at most 20 rows.

#include "TestSupport.h"

#include "app/Startup.h"
#include "platform/Dialogs.h"
#include "platform/ProgramStyle.h"
#include "platform/QtTranslation.h"
#include "platform/Ribbon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using Factory = std::function<QWidget *(QWidget *)>;
// Registers the factory type with the meta-type system, through which addColumn and QFETCH store
// it and fetch it back.
Q_DECLARE_METATYPE(Factory)

namespace {

// Reduces a menu or button text to its words by dropping the mnemonic marks and whatever follows a
// tab, so "&Copiar\tCtrl+C" becomes "Copiar". A doubled ampersand disappears as well.
QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.section(QLatin1Char('\t'), 0, 0);
}

// The match is exact on red, green and blue. The mask drops the alpha byte, so an opaque and a
// transparent pixel of one colour count alike, while a pixel blended at a smoothed edge does not
// count.
int pixelsOf(const QImage &image, const QColor &color)
{
    int n = 0;
    const QRgb c = color.rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xffffff) == (c & 0xffffff);
    return n;
}

} // namespace

class TestLook : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, when QTEST_MAIN has already made the application object, so the
    // cast is valid. The tests below check the application-wide state this call leaves.
    void initTestCase() { initApplication(*static_cast<QApplication *>(QCoreApplication::instance())); }

    void qtTextsInPortuguese();
    void missingOrDamagedTranslationChangesNothing();
    void titlesAreBare();
    void focusFrameInEachStyle_data();
    void focusFrameInEachStyle();
    void comboPopupShowsAtMost20Rows();
};

void TestLook::qtTextsInPortuguese()
{
    // The standard context menu takes its texts from Qt's own translation, not from the program's.
    QLineEdit edit;
    edit.setText(QStringLiteral("texto"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (QAction *a : menu->actions())
        items << plain(a->text());
    QVERIFY2(items.contains(QStringLiteral("Copiar")), qPrintable(items.join(QLatin1Char('|'))));
    QVERIFY2(!items.contains(QStringLiteral("Copy")), qPrintable(items.join(QLatin1Char('|'))));

    QFileDialog dialog;
    // A native dialog would have no Qt button boxes among its children, and the search below would
    // find nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList buttons;
    for (auto *box : dialog.findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            buttons << plain(b->text());
    QVERIFY2(buttons.contains(QStringLiteral("Cancelar")), qPrintable(buttons.join(QLatin1Char('|'))));
}

// A folder without the file, or with a damaged one: nothing is installed, nothing is shown.
void TestLook::missingOrDamagedTranslationChangesNothing()
{
    QTemporaryDir empty, damaged;
    // The file has the expected name, but 4096 equal bytes lack the signature a .qm file starts
    // with.
    QVERIFY(writeFileBytes(damaged.filePath(QStringLiteral("qtbase_pt_BR.qm")), QByteArray(4096, '\x5a')));
    // The start step has already installed a translation, so the text is compared with what was in
    // effect, not with the English source.
    const QString before = QCoreApplication::translate("QLineEdit", "&Copy");
    // An empty result means that none of the three candidates was usable: a folder without the
    // file, one with a damaged file and one that does not exist.
    QCOMPARE(platform::installQtTranslation({empty.path(), damaged.path(), empty.filePath(QStringLiteral("none"))}),
             QString());
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), before);

    // The result is the folder the translation came from, and a folder without the file is passed
    // over. The first of the program's folders must hold the file for this to match.
    QCOMPARE(platform::installQtTranslation({empty.path(), platform::qtTranslationFolders().first()}),
             platform::qtTranslationFolders().first());
}

// Qt appends the display name to every window title; the program keeps its title for the main
// window and the plain message box only.
void TestLook::titlesAreBare()
{
    // Qt returns the application name while no display name has been set, so an empty result also
    // rules out that fallback.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString());
    QCOMPARE(platform::applicationTitle(), QStringLiteral("Controle do Negócio Quorvanta"));
}

// Crosses three styles with seven controls into 21 rows, tagged like "Azul push button". Each row
// carries a factory rather than a widget, because the control can only be made once the test has
// its window.
void TestLook::focusFrameInEachStyle_data()
{
    QTest::addColumn<QColor>("focus");
    QTest::addColumn<Factory>("make");
    const QList<QPair<const char *, platform::RibbonColors>> styles = {{"Azul", platform::Ribbon::blueColors()},
                                                                       {"Preto", platform::Ribbon::blackColors()},
                                                                       {"Prateado", platform::Ribbon::silverColors()}};
    const QList<QPair<const char *, Factory>> controls = {
        {"push button", [](QWidget *p) { return new QPushButton(QStringLiteral("&Ok"), p); }},
        {"tool button",
         [](QWidget *p) {
             // A tool button takes the focus by Tab only unless told otherwise; this policy adds
             // the click.
             auto *b = new QToolButton(p);
             b->setText(QStringLiteral("..."));
             b->setFocusPolicy(Qt::StrongFocus);
             return b;
         }},
        {"combo",
         [](QWidget *p) {
             auto *c = new QComboBox(p);
             c->addItems({QStringLiteral("Nutrição Interna"), QStringLiteral("Nutrição Externa")});
             return c;
         }},
        {"check box", [](QWidget *p) { return new QCheckBox(QStringLiteral("Usar QuorvaCash"), p); }},
        {"date edit", [](QWidget *p) { return new QDateEdit(QDate(2026, 6, 15), p); }},
        {"line edit", [](QWidget *p) { return new QLineEdit(QStringLiteral("Ana"), p); }},
        {"grid",
         [](QWidget *p) {
             // The model is a child of the view and owns its items, so deleting the window frees
             // all of them.
             auto *v = new QTableView(p);
             auto *m = new QStandardItemModel(3, 2, v);
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 2; ++c)
                     m->setItem(r, c, new QStandardItem(QStringLiteral("célula")));
             v->setModel(m);
             v->setCurrentIndex(m->index(1, 0));
             v->setSelectionMode(QAbstractItemView::NoSelection);
             return v;
         }},
    };
    for (const auto &s : styles)
        for (const auto &c : controls)
            QTest::addRow("%s %s", s.first, c.first) << s.second.focus << c.second;
}

// The control with the focus carries a frame of the style's focus colour, whatever moved the
// focus there, and that colour stands out (3:1) on the controls' light backgrounds.
void TestLook::focusFrameInEachStyle()
{
    QFETCH(QColor, focus);
    QFETCH(Factory, make);
    // Set before the window exists, so both pictures taken below are drawn with this style's
    // colour.
    platform::setFocusFrameColor(focus);
    QVERIFY(focus.isValid());
    const QPalette pal = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
        QVERIFY2(platform::contrastRatio(focus, pal.color(role)) >= 3.0,
                 qPrintable(QStringLiteral("%1 on %2").arg(focus.name(), pal.color(role).name())));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // A second widget that can hold the focus is needed to picture the control without it.
    auto *elsewhere = new QLineEdit(&window);
    QWidget *control = make(&window);
    layout->addWidget(elsewhere);
    layout->addWidget(control);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Focus moves only inside an active window and may arrive later, hence the wait for activation
    // above and the retrying checks here.
    elsewhere->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(elsewhere->hasFocus());
    const QImage without = control->grab().toImage();
    control->setFocus(Qt::OtherFocusReason); // as the Enter key's move does, not a Tab
    QTRY_VERIFY(control->hasFocus());
    const QImage with = control->grab().toImage();

    QVERIFY(with != without);
    // The difference is used because the control may already show the focus colour somewhere
    // without having the focus; only the pixels gained count as frame.
    const int framed = pixelsOf(with, focus) - pixelsOf(without, focus);
    // At least a 2-pixel line along the longer side of the frame.
    const int least = 2 * 2 * std::min(20, control->width() / 4);
    // For a control 40 pixels wide, least is 2 * 2 * 10 = 40. From 80 pixels wide on it stays at 2
    // * 2 * 20 = 80, so wide controls are not held to more.
    QVERIFY2(framed >= least, qPrintable(QStringLiteral("%1 frame pixels, %2 expected").arg(framed).arg(least)));
}

void TestLook::comboPopupShowsAtMost20Rows()
{
    QWidget window;
    auto *combo = new QComboBox(&window);
    // With 100 entries the list is far longer than the limit, so it has to be cut and scrolled.
    for (int i = 1; i <= 100; ++i)
        combo->addItem(QStringLiteral("Produto %1").arg(i));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(combo->maxVisibleItems(), platform::ProgramStyle::kComboRows);

    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // The pop-up may become visible only after some events have run, and the sizes below mean
    // nothing before that.
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    // Integer division counts whole rows: a viewport 410 pixels high with rows of 20 gives 20.
    const int shown = view->viewport()->height() / rowHeight;
    // The lower bound makes a pop-up squeezed to a few rows fail too, while leaving some room
    // below the limit of 20.
    QVERIFY2(shown <= 20 && shown >= 15, qPrintable(QString::number(shown)));
    QVERIFY(view->verticalScrollBar()->isVisible());
    combo->hidePopup();
}

// Creates the QApplication, then the test object, and runs its private slots in the order they are
// declared.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
