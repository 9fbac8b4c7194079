// Customer photos in a temporary program folder: numbering, the copy under "<code>_<n>.ext",
// failures that leave neither row nor file, hostile stored names, the list and the scaled read.

#include "DataModuleFixture.h"
#include "TestSupport.h"

#include "customers/ClienteDados.h"
#include "customers/FotosDados.h"
#include "platform/Database.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>

#include <zlib.h>

using platform::exec;
using platform::scalar;

// Each test checks both sides of a photo: its row in Fotos and the bytes in the folder that
// PastaFotos() names. Qt Test runs init() before and cleanup() after every test and every data
// row, so numbering starts from nothing each time, with customers 12 and 13 present. imagem()
// writes source pictures into m_origem, which outlives the single tests. The free functions build
// damaged or oversized pictures in memory, which arquivoQueNaoServe_data() hands to
// arquivoQueNaoServe(). Where a test needs a row that SalvarFoto() would not write, it inserts it
// by SQL.
class TestFotosDados : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_fx.reset(); }

    void primeiraFotoCopiadaComNumeroEExtensao();
    void numeroLivreSubstituiArquivoDeixado();
    void copiaQueFalhaNaoDeixaLinha();
    void gravacaoQueFalhaRemoveACopia();
    void arquivoQueNaoServe_data();
    void arquivoQueNaoServe();
    void nomesHostis_data();
    void nomesHostis();
    void excluirSemArquivoIgnoraOArquivo();
    void arquivoQueNaoSaiEAvisado();
    void listaPorDataEDepoisNumero();
    void leituraAjustadaACaixa();

private:
    QString imagem(const QString &nome, int w = 40, int h = 20, const char *formato = "JPG");
    // Reset in cleanup() on purpose: otherwise the assignment in init() would build the next
    // fixture while the old one still existed.
    std::unique_ptr<DataModuleFixture> m_fx;
    // Kept apart from the fixture's folder, so source pictures do not show up in the listings of
    // the photo folder.
    QTemporaryDir m_origem;
};

namespace {

// Lays out one PNG chunk as length, type, data and CRC. The length counts the data alone, while
// the CRC covers type and data. An empty IEND is therefore 12 bytes: 4 of zero length, 4 of type,
// 4 of CRC.
QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray c;
    // QDataStream writes big-endian by default, which is the byte order PNG needs.
    QDataStream(&c, QIODevice::WriteOnly) << quint32(data.size());
    const QByteArray body = QByteArray(type, 4) + data;
    c += body;
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly)
        << quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size())));
    return c + crc;
}

// A whole, valid PNG of `side` x `side` one-bit pixels, all black: a few hundred kilobytes that
// decode to billions of pixels.
QByteArray pngBomb(quint32 side)
{
    QByteArray ihdr;
    // Bit depth 1, then greyscale, deflate, the standard filters and no interlacing. With the two
    // sizes this makes the 13 bytes an IHDR must have.
    QDataStream(&ihdr, QIODevice::WriteOnly)
        << side << side << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // For a side of 60000 this is 1 + 7500 = 7501 bytes. A zero filter byte means the row is
    // stored unfiltered, and zero bits are black.
    const QByteArray row(1 + (side + 7) / 8, '\0'); // filter byte, then the pixels
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray idat;
    char out[1 << 16];
    // The same row is fed to one deflate stream again and again, so about 450 MB of pixels are
    // never held in memory.
    for (quint32 y = 0; y < side; ++y) {
        // deflate() moves next_in forward, so it is set back to the row's start each time. The
        // cast is only for zlib's non-const pointer; the input is not written to.
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        z.avail_in = uInt(row.size());
        // Only the last row finishes the stream. Finishing earlier would end the data before the
        // height given in the header.
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that more output is waiting, so the loop goes on
        // until deflate() leaves some room in it.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            idat.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) + pngChunk("IEND", {});
}

// Returns the file bytes of a picture without touching the disk. The format must be named, since
// there is no file extension to take it from.
QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// Noise hardly compresses, so the encoded file is mostly pixel data and cutting it in half really
// loses part of the picture. The fixed seed gives the same picture on every run.
QImage noise(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, random.generate());
    return img;
}

// A small JPEG whose frame header claims `side` x `side`.
QByteArray jpegClaiming(quint16 side)
{
    QByteArray bytes = encoded(noise(16, 16), "JPG");
    // FF C0 marks the baseline frame header. Two length bytes and one precision byte follow, which
    // puts the height at +5 and the width at +7.
    const qsizetype sof = bytes.indexOf("\xff\xc0");
    for (const qsizetype at : {sof + 5, sof + 7}) {
        // Both sizes are 16-bit, high byte first: 65500 is 0xFFDC, written as FF and then DC. The
        // rest of the file still describes 16 x 16 pixels.
        bytes[at] = char(side >> 8);
        bytes[at + 1] = char(side & 0xff);
    }
    return bytes;
}

} // namespace

void TestFotosDados::init()
{
    m_fx = std::make_unique<DataModuleFixture>();
    exec(QStringLiteral("INSERT INTO Cliente (cod_cli, nome) VALUES (12, 'Ana'), (13, 'Bia')"));
}

// Writes a plain red picture and returns its path. The format comes from `formato` and not from
// the name, so a ".png" name needs "PNG" too. A failed write ends the whole run, because later
// checks would mean nothing.
QString TestFotosDados::imagem(const QString &nome, int w, int h, const char *formato)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString caminho = m_origem.filePath(nome);
    if (!img.save(caminho, formato))
        qFatal("imagem de teste não gravada");
    return caminho;
}

void TestFotosDados::primeiraFotoCopiadaComNumeroEExtensao()
{
    const QString origem = imagem(QStringLiteral("praia.JPG"));
    // The folder does not exist yet, so the number must be found without it and SalvarFoto() has
    // to create it.
    QVERIFY(!QDir(PastaFotos()).exists());
    QCOMPARE(ProximaOrdemFoto(QStringLiteral("12")), 1);
    const FotoSalva f = SalvarFoto(QStringLiteral("12"), QDate(2026, 5, 1), QStringLiteral("Praia"), origem);
    QVERIFY2(f.ok(), qPrintable(f.erro));
    QCOMPARE(f.ordem, 1);
    QCOMPARE(f.nomeArq, QStringLiteral("12_1.JPG"));
    // Equal bytes show a plain copy: a picture decoded and saved again as JPEG would normally
    // differ.
    QCOMPARE(readFileBytes(PastaFotos() + QStringLiteral("12_1.JPG")), readFileBytes(origem));
    QSqlQuery q = exec(
        QStringLiteral("SELECT data, descricao, NomeArq, arquivo FROM Fotos WHERE COD_CLI = 12 AND ORDEM = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026-05-01"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Praia"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("12_1.JPG"));
    // `arquivo` keeps the path the photo came from, with the platform's separators, while NomeArq
    // holds the name of the copy.
    QCOMPARE(q.value(3).toString(), QDir::toNativeSeparators(origem));
    // The numbers run per customer: 12 moves on to 2 while 13 still starts at 1.
    QCOMPARE(ProximaOrdemFoto(QStringLiteral("12")), 2);
    QCOMPARE(ProximaOrdemFoto(QStringLiteral("13")), 1);
    // No temporary file stays behind.
    QCOMPARE(QDir(PastaFotos()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("12_1.JPG")});
}

void TestFotosDados::numeroLivreSubstituiArquivoDeixado()
{
    const QString origem = imagem(QStringLiteral("a.JPG"));
    for (int i = 1; i <= 3; ++i)
        QVERIFY(SalvarFoto(QStringLiteral("12"), QDate(2026, 1, i), QStringLiteral("f"), origem).ok());
    // An empty text means there is nothing to report. Photo 3 is the highest, so removing it frees
    // that number for the next one.
    QCOMPARE(ExcluirFoto(QStringLiteral("12"), 3), QString());
    QVERIFY(!QFile::exists(PastaFotos() + QStringLiteral("12_3.JPG")));
    // A file left under the free number (an earlier customer's) is replaced by the new photo.
    QVERIFY(writeFileBytes(PastaFotos() + QStringLiteral("12_3.JPG"), "velho"));
    // 30 x 30 instead of 40 x 20, so its bytes differ from those of the first three photos and the
    // last comparison can tell them apart.
    const QString nova = imagem(QStringLiteral("nova.JPG"), 30, 30);
    const FotoSalva f = SalvarFoto(QStringLiteral("12"), QDate(2026, 2, 1), QStringLiteral("g"), nova);
    QVERIFY2(f.ok(), qPrintable(f.erro));
    QCOMPARE(f.ordem, 3);
    QCOMPARE(readFileBytes(PastaFotos() + QStringLiteral("12_3.JPG")), readFileBytes(nova));
}

void TestFotosDados::copiaQueFalhaNaoDeixaLinha()
{
    const QString origem = imagem(QStringLiteral("some.jpg"));
    QVERIFY(QFile::remove(origem)); // removed between "Abrir" and "Salvar"
    const FotoSalva f = SalvarFoto(QStringLiteral("12"), QDate(2026, 5, 1), QStringLiteral("x"), origem);
    QVERIFY(!f.ok());
    // The message has to name the source file, the one the user picked.
    QVERIFY2(f.erro.contains(QStringLiteral("some.jpg")), qPrintable(f.erro));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
    // Hidden files are listed too, so a half-made temporary copy would also be noticed.
    QVERIFY(QDir(PastaFotos()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestFotosDados::gravacaoQueFalhaRemoveACopia()
{
    // A customer code with no customer row: the insert breaks the foreign key after the copy.
    const QString origem = imagem(QStringLiteral("b.png"), 10, 10, "PNG");
    const FotoSalva f = SalvarFoto(QStringLiteral("99"), QDate(2026, 5, 1), QStringLiteral("x"), origem);
    QVERIFY(!f.ok());
    // Here the message names the target, 99_1.png, and not the source b.png: the number had been
    // given before the insert failed.
    QVERIFY2(f.erro.contains(QStringLiteral("99_1.png")), qPrintable(f.erro));
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
    QVERIFY(QDir(PastaFotos()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestFotosDados::arquivoQueNaoServe_data()
{
    // clang-format off
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("tamanho"); // 0: the bytes as they are
    QTest::addColumn<QString>("motivo");
    QTest::newRow("texto com extensão de figura") << "nota.jpg" << QByteArray("isto não é uma figura") << qint64(0)
                                                  << "não é uma figura";
    QTest::newRow("vazio") << "vazio.png" << QByteArray() << qint64(0) << "não é uma figura";
    // One byte over the limit: 52,428,800 + 1. The single "x" is no picture either, so the message
    // must speak of the size even though the content is bad as well.
    QTest::newRow("mais de 50 MB") << "enorme.jpg" << QByteArray("x") << qint64(50LL * 1024 * 1024 + 1) << "grande demais";
    // Headers that read, pictures that cannot be shown.
    const QByteArray png = encoded(noise(400, 300), "PNG");
    QTest::newRow("PNG cortado ao meio") << "metade.png" << png.left(png.size() / 2) << qint64(0) << "não é uma figura";
    // 3.6 billion pixels from a small file, so the size limit on the file cannot catch it.
    QTest::newRow("PNG de 60.000 x 60.000") << "bomba.png" << pngBomb(60000) << qint64(0) << "não é uma figura";
    // 65500 still fits the 16-bit field, whose maximum is 65535.
    QTest::newRow("JPEG que diz 65.500 x 65.500") << "enorme.jpg" << jpegClaiming(65500) << qint64(0)
                                                  << "não é uma figura";
    // clang-format on
}

void TestFotosDados::arquivoQueNaoServe()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, tamanho);
    QFETCH(QString, motivo);
    const QString caminho = m_origem.filePath(nome);
    QVERIFY(writeFileBytes(caminho, bytes));
    // Growing the file keeps its first bytes and only changes the length, which makes the 50 MB
    // case cheap.
    if (tamanho > 0)
        QVERIFY(QFile::resize(caminho, tamanho)); // sparse: nothing is written
    const QString erro = ConfereArquivoFoto(caminho);
    QVERIFY2(erro.contains(motivo) && erro.contains(nome), qPrintable(erro));
    // The refusal must also hold when SalvarFoto() is called directly, without
    // ConfereArquivoFoto() before it.
    QVERIFY(!SalvarFoto(QStringLiteral("12"), QDate(2026, 5, 1), QStringLiteral("x"), caminho).ok());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
}

void TestFotosDados::nomesHostis_data()
{
    // clang-format off
    QTest::addColumn<QString>("nomeArq");
    QTest::newRow("acima da pasta") << "../x";
    // A marker, replaced in the test itself: this function runs before init(), when the fixture's
    // folder does not exist yet.
    QTest::newRow("caminho absoluto") << "ABS";
    QTest::newRow("unidade do Windows") << "C:\\x";
    // Without a slash this is still a drive path on Windows, relative to that drive's current
    // folder, so looking for separators alone would miss it.
    QTest::newRow("unidade sem barra") << "C:x";
    QTest::newRow("subpasta") << "a/b";
    QTest::newRow("ponto ponto") << "..";
    QTest::newRow("ponto") << ".";
    // clang-format on
}

void TestFotosDados::nomesHostis()
{
    QFETCH(QString, nomeArq);
    // A file outside the photo folder that a hostile name could reach.
    QDir().mkpath(PastaFotos() + QStringLiteral("a"));
    // Both files really exist, so a null picture or an untouched file below comes from the refused
    // name and not from a missing target.
    const QString fora = m_fx->folder.file(QStringLiteral("x"));
    QVERIFY(writeFileBytes(fora, "fora"));
    QVERIFY(writeFileBytes(PastaFotos() + QStringLiteral("a/b"), "dentro"));
    if (nomeArq == QLatin1String("ABS"))
        nomeArq = fora;
    QVERIFY(!NomeArquivoFotoValido(nomeArq));
    QCOMPARE(CaminhoArquivoFoto(nomeArq), QString());
    // Inserted by SQL because SalvarFoto() makes its own names and would not store one of these.
    exec(QStringLiteral(
             "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES (12, 1, '2026-01-01', 'h', ?)"),
         {nomeArq});
    QVERIFY(LerFotoAjustada(nomeArq, QSize(100, 100)).isNull());
    QVERIFY(!ArquivosFotosCliente(QStringLiteral("12")).contains(nomeArq));
    // The row goes away without a warning even though its name is refused. Otherwise such a photo
    // could not be removed from the list.
    QCOMPARE(ExcluirFoto(QStringLiteral("12"), 1), QString());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
    QCOMPARE(readFileBytes(fora), QByteArray("fora"));
    QCOMPARE(readFileBytes(PastaFotos() + QStringLiteral("a/b")), QByteArray("dentro"));
    // "." names the photo folder itself, so the folder must still be there after the deletion.
    QVERIFY(QDir(PastaFotos()).exists());
}

void TestFotosDados::excluirSemArquivoIgnoraOArquivo()
{
    exec(QStringLiteral(
        "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES (12, 4, '2026-01-01', 'h', '12_4.jpg')"));
    // A file that is already gone is no reason for a warning; compare arquivoQueNaoSaiEAvisado(),
    // where it exists but stays.
    QCOMPARE(ExcluirFoto(QStringLiteral("12"), 4), QString());
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
}

void TestFotosDados::arquivoQueNaoSaiEAvisado()
{
    QDir().mkpath(PastaFotos());
    // The folder must exist before this probe. Some users, such as root, can delete from a
    // read-only folder, and then the failure cannot be produced.
    if (!readOnlyFoldersEnforced(PastaFotos()))
        QSKIP("this user may remove files from a read-only folder");
    QVERIFY(writeFileBytes(PastaFotos() + QStringLiteral("12_5.jpg"), "x"));
    exec(QStringLiteral(
        "INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES (12, 5, '2026-01-01', 'h', '12_5.jpg')"));
    setFolderReadOnly(PastaFotos(), true);
    const QString aviso = ExcluirFoto(QStringLiteral("12"), 5);
    // Made writable again before the checks, because a failing QVERIFY leaves the function at once
    // and the temporary folder could then not be removed.
    setFolderReadOnly(PastaFotos(), false);
    QVERIFY2(aviso.contains(QStringLiteral("12_5.jpg")), qPrintable(aviso));
    // The row is deleted although the file stayed; the warning is the only sign of the leftover.
    QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM Fotos")).toInt(), 0);
}

void TestFotosDados::listaPorDataEDepoisNumero()
{
    // Inserted neither in date order nor in number order, so the expected list can only come from
    // sorting.
    exec(QStringLiteral("INSERT INTO Fotos (COD_CLI, ORDEM, data, descricao, NomeArq) VALUES"
                        " (12, 3, '2026-01-05', 'Depois', '12_3.jpg'), (12, 1, '2026-02-01', 'Fim', '12_1.jpg'),"
                        " (12, 2, '2026-01-05', 'Antes', '12_2.jpg'), (13, 1, '2026-01-01', 'Outra', '13_1.jpg')"));
    const QList<FotoCliente> fotos = ListaFotos(QStringLiteral("12"));
    QStringList textos;
    for (const FotoCliente &f : fotos)
        textos << f.texto;
    // Numbers 2 and 3 share a date and follow by number; number 1 comes last because its date is
    // later.
    QCOMPARE(textos, (QStringList{QStringLiteral("05/01/2026 2 Antes"), QStringLiteral("05/01/2026 3 Depois"),
                                  QStringLiteral("01/02/2026 1 Fim")}));
    // The number is not the position: the entry at index 1 is photo 3.
    QCOMPARE(fotos.at(1).ordem, 3);
    QCOMPARE(fotos.at(1).nomeArq, QStringLiteral("12_3.jpg"));
    // A code that is not a number gives an empty list, not an error.
    QVERIFY(ListaFotos(QStringLiteral("x")).isEmpty());
}

void TestFotosDados::leituraAjustadaACaixa()
{
    QDir().mkpath(PastaFotos());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(PastaFotos() + QStringLiteral("12_1.jpg"), "JPG"));
    // The smaller ratio decides: 200/400 = 0.5 against 200/300, so 400 x 300 becomes 200 x 150.
    QCOMPARE(LerFotoAjustada(QStringLiteral("12_1.jpg"), QSize(200, 200)).size(), QSize(200, 150));
    // Here the width decides, 100/400 = 0.25, giving 100 x 75. The blanks around the stored name
    // are ignored.
    QCOMPARE(LerFotoAjustada(QStringLiteral(" 12_1.jpg "), QSize(100, 300)).size(), QSize(100, 75));
    QVERIFY(LerFotoAjustada(QStringLiteral("12_9.jpg"), QSize(100, 100)).isNull());
    QVERIFY(writeFileBytes(PastaFotos() + QStringLiteral("12_2.jpg"), "lixo"));
    // A file that exists but does not decode gives the same null image as a missing one.
    QVERIFY(LerFotoAjustada(QStringLiteral("12_2.jpg"), QSize(100, 100)).isNull());
}

QTEST_MAIN(TestFotosDados)
#include "tst_fotosdados.moc"
