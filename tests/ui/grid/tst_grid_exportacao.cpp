#include "DocumentGrid.h"
#include "FixturaGrelha.h"
#include "QrxError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace qrx;
using namespace qrx::teste;
using namespace Qt::StringLiterals;

namespace {

struct Folha {
    QVector<QStringList> linhas;   // "tipo:texto" per cell
};

Folha leFolha(const QString &caminho)
{
    Folha folha;
    QFile ficheiro(caminho);
    if (!ficheiro.open(QIODevice::ReadOnly))
        return folha;
    QXmlStreamReader xml(&ficheiro);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"Row") {
            folha.linhas.append(QStringList());
        } else if (xml.name() == u"Cell") {
            QString texto;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"Data") {
                    const QString tipo = xml.attributes().value(QLatin1String("ss:Type")).toString();
                    texto = tipo + u':' + xml.readElementText();
                } else {
                    xml.skipCurrentElement();
                }
            }
            folha.linhas.last().append(texto);
        }
    }
    if (xml.hasError())
        folha.linhas = {{u"erro XML: "_s + xml.errorString()}};
    return folha;
}

} // namespace

class TstGridExportacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }
    void exportaLinhasEColunasMostradas();
    void pastaInexistenteLevantaErroSemFicheiro();
};

void TstGridExportacao::exportaLinhasEColunasMostradas()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    DocumentGrid grelha;
    grelha.bind(criaRecordset({{u"CALDAY"_s, QMetaType::QString},
                               {u"0CUSTOMER"_s, QMetaType::QString},
                               {u"G_AVVPXB"_s, QMetaType::Double},
                               {u"Sel"_s, QMetaType::Bool},
                               {u"Ano"_s, QMetaType::Int}},
                              {{u"20240105"_s, u"0007PT"_s, -12.5, true, 2024},
                               {u"20240106"_s, u"A<&>\"B\" Ç€"_s, nulo(QMetaType::Double), false, 2024},
                               {u"20240107"_s, u"0012PT"_s, 1234567.25, false, 2023}}));
    grelha.adicionaColunaCheckBox();
    grelha.setFormato(grelha.coluna(u"G_AVVPXB"_s), u"###,###.##"_s);
    grelha.setOculta(grelha.coluna(u"Ano"_s), true);
    grelha.agrupaPor(u"0CUSTOMER"_s);
    const QString caminho = pasta.filePath(u"exp_20240131.xls"_s);
    grelha.exportaFolha(caminho);

    const Folha folha = leFolha(caminho);
    // Headings, then the data rows in display order (groups sorted: 0007PT, 0012PT, A<&>...).
    const QVector<QStringList> esperado = {
        {u"String:CALDAY"_s, u"String:0CUSTOMER"_s, u"String:G_AVVPXB"_s, u"String:Sel"_s},
        {u"String:20240105"_s, u"String:0007PT"_s, u"Number:-12.5"_s, u"Boolean:1"_s},
        {u"String:20240107"_s, u"String:0012PT"_s, u"Number:1234567.25"_s, u"Boolean:0"_s},
        {u"String:20240106"_s, u"String:A<&>\"B\" Ç€"_s, QString(), u"Boolean:0"_s},
    };
    QCOMPARE(folha.linhas, esperado);
    QFile bruto(caminho);
    QVERIFY(bruto.open(QIODevice::ReadOnly));
    const QByteArray bytes = bruto.readAll();
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"));
    QVERIFY(bytes.contains("\xC7\x80"));   // Ç and € in the code page
}

void TstGridExportacao::pastaInexistenteLevantaErroSemFicheiro()
{
    QTemporaryDir pasta;
    DocumentGrid grelha;
    grelha.bind(listaDocumentos());
    const QString caminho = pasta.filePath(u"nao/existe/exp.xls"_s);
    try {
        grelha.exportaFolha(caminho);
        QFAIL("exportaFolha should raise");
    } catch (const QrxError &erro) {
        QCOMPARE(erro.numero(), erros::FicheiroInacessivel);
        QVERIFY(!erro.descricao().isEmpty());
    }
    QVERIFY(!QFile::exists(caminho));
}

QTEST_MAIN(TstGridExportacao)
#include "tst_grid_exportacao.moc"
