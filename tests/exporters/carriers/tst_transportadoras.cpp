/*
 * Runs the carrier export types end to end against a fixture built by BaseTransportadoras, which
 * provides a database, a folder and settings. Each case makes an Execucao, which joins a database
 * connection, the exporter for a type number or "TAPE", a recorded interaction and a fixed clock
 * into an ExecucaoExportacao, and writes the case's settings first. A run lists candidates for a
 * day, picks rows with linhasMarcadas or linhasDosDocumentos, then exports them. The test then
 * checks the written files against golden copies, the CL20 marks read straight from CLDOCGC over
 * SQLite, and the boxes shown to the person. Failing runs must leave files and marks as they found
 * them. The last cases call MarcaEnvio, CodigoServicoCARF and the Torrestir line builders
 * directly.
 */
#include "BaseTransportadoras.h"
#include "InteraccaoGravada.h"

#include <CDataAccess.h>
#include <Dialecto.h>
#include <ExecucaoExportacao.h>
#include <MarcaEnvio.h>
#include <QrxError.h>
#include <Recordset.h>
#include <RegistoSeparado.h>
#include <RegistoTransportadoras.h>
#include <Relogio.h>
#include <TiposExportacao.h>
#include <cl_Tape.h>
#include <cl_TorresTir.h>
#include <cl_rsContreras.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace qrx;
using qrx::testes::BaseTransportadoras;
using qrx::testes::InteraccaoGravada;

namespace {

// Default day for listing and marking. The fixed clock reads 09:30:05 on this day, so Momento is
// that instant as yyyyMMddhhmmss, and it appears in every file name the exporters make.
const QDate Dia(2024, 3, 11);
const QString Momento = QStringLiteral("20240311093005");

// Returns a file's bytes, or a readable text naming the path when the file cannot be opened. A
// missing file then shows as a clear mismatch in QCOMPARE output rather than as empty content.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<sem ficheiro ") + caminho.toUtf8() + '>';
    return f.readAll();
}

// QRX_GOLDEN_TRANSPORTADORAS is a string literal macro, joined with "/" at compile time, that
// points at the golden files folder.
QByteArray dourado(const QString &nome)
{
    return conteudo(QStringLiteral(QRX_GOLDEN_TRANSPORTADORAS "/") + nome);
}

// Every file under the fixture's folder, temporary ones included, relative to it.
QStringList ficheirosEscritos(const BaseTransportadoras &base)
{
    QStringList lista;
    // QDir::Hidden also lists files the platform treats as hidden, so leftover temporary files
    // count as written and make a failing case visible.
    QDirIterator it(base.pasta(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = QDir(base.pasta()).relativeFilePath(it.next());
        // The fixture's own erp.db and qrxEdi.qrx are left out by name, so the list holds only
        // what runs add beside them.
        if (caminho != QLatin1String("erp.db") && caminho != QLatin1String("qrxEdi.qrx"))
            lista.append(caminho);
    }
    // Sorting makes comparisons independent of the order in which the directory is walked.
    lista.sort();
    return lista;
}

// The CLDOCGC rows: "FT/1/20/2024=11-03-2024 3", the mark and the pallets (CL06).
QStringList marcasGravadas(const BaseTransportadoras &base)
{
    QStringList lista;
    {
        // A named connection keeps the default one untouched. The enclosing block destroys db and
        // q before removeDatabase, because Qt warns when a connection is removed while still in
        // use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("marcas"));
        db.setDatabaseName(base.ficheiro());
        db.open();
        QSqlQuery q(
            QStringLiteral(
                "SELECT TIPODOC, SERIE, NDOC, ANO, CL20, CL06 FROM CLDOCGC ORDER BY TIPODOC, NDOC"),
            db);
        // Each row becomes TIPODOC/SERIE/NDOC/ANO=CL20 CL06, trimmed. With no CL06 the row ends at
        // the date, e.g. "FT/1/6/2024=10-03-2024". An unmarked row with 3 pallets reads
        // "GR/1/5/2024= 3", with the space kept after "=".
        while (q.next())
            lista.append(QStringLiteral("%1/%2/%3/%4=%5 %6")
                             .arg(q.value(0).toString(), q.value(1).toString(),
                                  q.value(2).toString(), q.value(3).toString(),
                                  q.value(4).toString(), q.value(5).toString())
                             .trimmed());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("marcas"));
    return lista;
}

// Turns keys into their text form so results compare directly with lists like "FT/1/7/2024".
QStringList documentos(const QList<ChaveDocumento> &chaves)
{
    QStringList lista;
    for (const ChaveDocumento &c : chaves)
        lista.append(c.texto());
    return lista;
}

// The export type of a case: a number as the program registers it, or "TAPE" for the Tape
// window opened with TipoExportacao 8.
int tipoDe(const QString &variante)
{
    // "TAPE" shares type 8's number, so it uses type 8's settings. Any other text goes through
    // toInt, which gives 0 for text that is not a number.
    return variante == QLatin1String("TAPE") ? 8 : variante.toInt();
}

std::unique_ptr<ExportadorLista> exportador(const QString &variante)
{
    // The Tape window is built directly from cl_Tape::TAPE(). Numbers are looked up among the
    // factories that registaTransportadoras records, and the factory found is called.
    if (variante == QLatin1String("TAPE"))
        return std::make_unique<cl_Tape>(cl_Tape::TAPE());
    TiposExportacao tipos;
    registaTransportadoras(tipos);
    return (*tipos.exportadorLista(variante.toInt()))();
}

// One run as the batch drives it.
struct Execucao {
    // Members initialise in declaration order, so bd, interaccao, relogio and exportador all exist
    // before execucao takes them. Reordering the fields below would hand execucao unbuilt objects.
    Execucao(BaseTransportadoras &base, const QString &variante, const QStringList &definicoes = {})
        : bd(base.liga()), exportador(::exportador(variante)),
          execucao(*bd, *exportador, interaccao, relogio)
    {
        // Settings are written for the type number before the exporter is given the configuration
        // file, so a case's definicoes are in place before anything is listed.
        base.escreveDefinicoes(tipoDe(variante), definicoes);
        exportador->setFicheiroConfiguracao(base.configuracao());
    }

    // Returns the key texts of the candidates in the order candidatos gives them. If listing fails
    // it returns an empty list, and the message sits in interaccao.
    QStringList lista(const QDate &dia = Dia, bool incluirEnviados = false)
    {
        QStringList chaves;
        if (const std::optional<Recordset> l = execucao.candidatos(dia, incluirEnviados)) {
            for (int i = 0; i < l->recordCount(); ++i)
                chaves.append(execucao.chave(*l, i)->texto());
        }
        return chaves;
    }

    // A failed listing gives a default-constructed result. Otherwise only the rows that
    // linhasMarcadas selects are exported, as the batch would do.
    ResultadoExportacao exporta(const QDate &dia = Dia, bool incluirEnviados = false)
    {
        std::optional<Recordset> l = execucao.candidatos(dia, incluirEnviados);
        if (!l)
            return {};
        return execucao.exporta(*l, execucao.linhasMarcadas(*l));
    }

    std::unique_ptr<CDataAccess> bd;
    InteraccaoGravada interaccao;
    // Fixed at 09:30:05 on Dia to match Momento. Tests can move it with definir to mark on another
    // day.
    RelogioFixo relogio{QDateTime(Dia, QTime(9, 30, 5))};
    std::unique_ptr<ExportadorLista> exportador;
    // Must stay the last field, since it is built from the four before it.
    ExecucaoExportacao execucao;
};

// The values of a separated record's fields, in order.
QStringList valores(const RegistoSeparado &r)
{
    QStringList lista;
    for (const RegistoSeparado::Campo &c : r.campos())
        lista.append(r.texto().mid(c.inicio, c.comprimento));
    return lista;
}

// Finds the row whose key equals the parsed key, comparing by value. Returns -1 when no row
// matches.
int linhaDe(const ExecucaoExportacao &execucao, const Recordset &lista, const QString &chave)
{
    for (int i = 0; i < lista.recordCount(); ++i) {
        if (execucao.chave(lista, i) == ChaveDocumento::deTexto(chave))
            return i;
    }
    return -1;
}

} // namespace

class TstTransportadoras : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Applies to every case, so locale-dependent text in files and messages is produced as for
    // Portugal.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // Each type's files byte for byte, where they go, what is marked, and what the person is told.
    void ficheiros_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QStringList>("ficheiros");
        QTest::addColumn<QStringList>("dourados");
        QTest::addColumn<QStringList>("escritos");
        QTest::addColumn<QString>("mensagem");
        // Type 8 and the Tape window both write this TAPE_ name, but with different golden
        // contents: GoExpress methods for 8, T-codes for the window.
        const QString tape = u"saida/TAPE_" + Momento + u".txt";
        QTest::newRow("8: GoExpress methods in a TAPE_ file")
            << "8" << QStringList{tape} << QStringList{"tape_goexpress.txt"}
            << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"} << "Foi criado o ficheiro ";
        QTest::newRow("10: T-codes in a CTM_ file")
            << "10" << QStringList{u"saida/CTM_" + Momento + u".txt"}
            << QStringList{"tape_codigos_t.txt"} << QStringList{"FT/1/1/2024", "FT/2/2/2024"}
            << "Foi criado o ficheiro ";
        QTest::newRow("Tape window with 8: T-codes in a TAPE_ file")
            << "TAPE" << QStringList{tape} << QStringList{"tape_codigos_t.txt"}
            << QStringList{"FT/1/1/2024", "FT/2/2/2024"} << "Foi criado o ficheiro ";
        const QString carf = u"CARF_" + Momento + u".txt";
        // CARF writes one file with the same name into each warehouse folder, so the closing
        // message uses its plural form.
        QTest::newRow("6: CARF by warehouse")
            << "6" << QStringList{u"armazem1/" + carf, u"armazem2/" + carf}
            << QStringList{"carf_armazem1.txt", "carf_armazem2.txt"}
            << QStringList{"FT/1/11/2024", "FT/2/12/2024", "GT/1/13/2024"}
            << "Foram criados os ficheiros: ";
        const QString goExpress = u"GOExpress_" + Momento + u".txt";
        QTest::newRow("9: GoExpress by warehouse")
            << "9" << QStringList{u"armazem1/" + goExpress, u"armazem2/" + goExpress}
            << QStringList{"goexpress_armazem1.txt", "goexpress_armazem2.txt"}
            << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"}
            << "Foram criados os ficheiros: ";
        // Torrestir writes two files into saida: the shipments, named with the account and the
        // instant, and a fixed DEST.txt for consignees.
        QTest::newRow("12: Torrestir shipments and consignees")
            << "12"
            << QStringList{u"saida/EDITT0456" + Momento + u".txt", QStringLiteral("saida/DEST.txt")}
            << QStringList{"torrestir_edi.txt", "torrestir_dest.txt"}
            << QStringList{"FT/1/20/2024", "FR/1/21/2024"} << "Forami criados o ficheiros ";
    }

    void ficheiros()
    {
        QFETCH(QString, variante);
        QFETCH(QStringList, ficheiros);
        QFETCH(QStringList, dourados);
        QFETCH(QStringList, escritos);
        QFETCH(QString, mensagem);
        BaseTransportadoras base;
        // Marks are read before the run so the expected marks can be built from them.
        const QStringList antes = marcasGravadas(base);
        Execucao e(base, variante);
        const ResultadoExportacao r = e.exporta();
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        // The data rows give files in result order. Only the copy compared with the folder is
        // sorted.
        QStringList ordenados = ficheiros;
        ordenados.sort();
        QCOMPARE(ficheirosEscritos(base), ordenados);
        QStringList caminhos;
        // Paths are built in the row's order and must equal r.ficheiros exactly, so the order in
        // each data row matters.
        for (qsizetype i = 0; i < ficheiros.size(); ++i) {
            caminhos.append(QDir(base.pasta()).filePath(ficheiros.at(i)));
            QCOMPARE(conteudo(caminhos.last()), dourado(dourados.at(i)));
        }
        QCOMPARE(r.ficheiros, caminhos);
        QCOMPARE(documentos(r.documentos), escritos);

        // Marked once the files are in place, with the day of the run; nothing else touched.
        QCOMPARE(documentos(r.marcados), escritos);
        QCOMPARE(r.colunaMarca, QStringLiteral("CL20"));
        QStringList esperadas = antes;
        // For each exported document, an existing row gets the run's date in its empty CL20 and
        // keeps its extras. For example, "FT/1/20/2024= 3" becomes "FT/1/20/2024=11-03-2024 3". A
        // document with no row gets a new "…=11-03-2024" entry.
        for (const QString &d : escritos) {
            const auto existente =
                std::find_if(esperadas.begin(), esperadas.end(),
                             [&](const QString &m) { return m.startsWith(d + u'='); });
            if (existente == esperadas.end())
                esperadas.append(d + QStringLiteral("=11-03-2024"));
            else
                existente->replace(QStringLiteral("= "), QStringLiteral("=11-03-2024 "));
        }
        QStringList gravadas = marcasGravadas(base);
        gravadas.sort();
        esperadas.sort();
        QCOMPARE(gravadas, esperadas);

        // The closing box: plain, naming every file made.
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        QCOMPARE(e.interaccao.mensagens.first().icone, Interaccao::Icone::Nenhum);
        // With one file its path follows the text directly. With several, each path comes after
        // "\r\n". For CARF that gives "Foram criados os ficheiros: \r\n<armazem1
        // path>\r\n<armazem2 path>", with native separators.
        QString texto = mensagem;
        for (qsizetype i = 0; i < caminhos.size(); ++i)
            texto += (i == 0 && ficheiros.size() == 1 ? QString() : QStringLiteral("\r\n"))
                + QDir::toNativeSeparators(caminhos.at(i));
        QCOMPARE(e.interaccao.mensagens.first().texto, texto);
    }

    // File names hold the run's second: a second run within it, with the documents listed
    // again, is refused before anything is written, and the first run's files and marks stay.
    void segundaExportacaoNoMesmoSegundo_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::newRow("6 CARF") << "6";
        QTest::newRow("8 Tape") << "8";
        QTest::newRow("9 GoExpress by warehouse") << "9";
        QTest::newRow("10 CTM") << "10";
        QTest::newRow("12 Torrestir") << "12";
    }

    // The first run sits in its own block, so its connection and exporter are gone before the
    // second starts. Its files are kept by path and content.
    void segundaExportacaoNoMesmoSegundo()
    {
        QFETCH(QString, variante);
        BaseTransportadoras base;
        QMap<QString, QByteArray> primeiros;
        {
            Execucao e(base, variante);
            const ResultadoExportacao r = e.exporta();
            QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
            QVERIFY(!r.ficheiros.isEmpty());
            for (const QString &f : r.ficheiros)
                primeiros.insert(f, conteudo(f));
        }
        const QStringList marcas = marcasGravadas(base);
        Execucao e(base, variante);
        // incluirEnviados is true so the documents the first run marked are listed again. With the
        // same fixed clock the file names are the same, and the run must stop with "já existe".
        const ResultadoExportacao r = e.exporta(Dia, true);
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QVERIFY2(e.interaccao.mensagens.last().texto.contains(QStringLiteral("já existe")),
                 qPrintable(e.interaccao.mensagens.last().texto));
        for (auto f = primeiros.cbegin(); f != primeiros.cend(); ++f)
            QCOMPARE(conteudo(f.key()), f.value());
        // An equal count shows no temporary or partial file was left behind next to the first
        // run's files.
        QCOMPARE(ficheirosEscritos(base).size(), primeiros.size());
        QCOMPARE(marcasGravadas(base), marcas);
    }

    // Which documents a day lists: the shipping methods and pairs of each type, the day as a
    // range, documents already sent only when asked for.
    void lista_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("incluirEnviados");
        QTest::addColumn<QStringList>("esperados");
        const QStringList nada;
        QTest::newRow("8 the day") << "8" << nada << Dia << false
                                   << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"};
        QTest::newRow("8 with documents already sent")
            << "8" << nada << Dia << true
            << QStringList{"FT/1/6/2024", "GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"};
        // The next day's list starts at midnight and holds only that day's documents.
        QTest::newRow("8 next day from midnight")
            << "8" << nada << Dia.addDays(1) << false << QStringList{"FT/1/8/2024"};
        QTest::newRow("10") << "10" << nada << Dia << false
                            << QStringList{"FT/1/1/2024", "FT/2/2/2024"};
        QTest::newRow("6 CARF in any letter case")
            << "6" << nada << Dia << false
            << QStringList{"FT/1/11/2024", "FT/2/12/2024", "GT/1/13/2024"};
        QTest::newRow("9") << "9" << nada << Dia << false
                           << QStringList{"GR/1/4/2024", "GR/1/5/2024", "FT/1/7/2024"};
        QTest::newRow("12 the whole day, not only midnight")
            << "12" << nada << Dia << false << QStringList{"FT/1/20/2024", "FR/1/21/2024"};
        QTest::newRow("12 next day")
            << "12" << nada << Dia.addDays(1) << false << QStringList{"FR/1/23/2024"};
        // With all four Torrestir document type settings emptied, GT/1/22/2024 joins the day's
        // list.
        QTest::newRow("12 without any pair, every document of the method")
            << "12"
            << QStringList{"TorresTir/Fatura=", "TorresTir/Fatura2=", "TorresTir/Guia Remessa=",
                           "TorresTir/Guia Transporte="}
            << Dia << false << QStringList{"FT/1/20/2024", "GT/1/22/2024", "FR/1/21/2024"};
        // Emptying only this one setting narrows the list to FT/1/20/2024.
        QTest::newRow("12 a pair with its type alone is left out")
            << "12" << QStringList{"TorresTir/Serie Fatura 2="} << Dia << false
            << QStringList{"FT/1/20/2024"};
    }

    void lista()
    {
        QFETCH(QString, variante);
        QFETCH(QStringList, definicoes);
        QFETCH(QDate, dia);
        QFETCH(bool, incluirEnviados);
        QFETCH(QStringList, esperados);
        BaseTransportadoras base;
        Execucao e(base, variante, definicoes);
        QCOMPARE(e.lista(dia, incluirEnviados), esperados);
        // Listing must show no box. value(0) is used instead of first() because the list is
        // expected to be empty.
        QVERIFY2(e.interaccao.mensagens.isEmpty(),
                 qPrintable(e.interaccao.mensagens.value(0).texto));
    }

    // Sending again moves the mark to the day of the new run; the Torrestir mark takes the full
    // document code even where the file cuts it, and keeps the document's extras.
    void reenvioMoveAMarca_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("depois");
        QTest::newRow("8") << "8"
                           << "FT/1/6/2024"
                           << "FT/1/6/2024=10-03-2024"
                           << "FT/1/6/2024=12-03-2024";
        QTest::newRow("12") << "12"
                            << "FT/1/20/2024"
                            << "FT/1/20/2024=11-03-2024 3"
                            << "FT/1/20/2024=12-03-2024 3";
    }

    // The fixture already marks FT/1/6 on 10-03-2024 for type 8, while Torrestir needs one run
    // first so FT/1/20 is marked on Dia.
    void reenvioMoveAMarca()
    {
        QFETCH(QString, variante);
        QFETCH(QString, documento);
        QFETCH(QString, antes);
        QFETCH(QString, depois);
        BaseTransportadoras base;
        if (variante == QLatin1String("12"))
            QCOMPARE(Execucao(base, variante).exporta().fim, ResultadoExportacao::Fim::Concluida);
        QVERIFY2(marcasGravadas(base).contains(antes), qPrintable(marcasGravadas(base).join(u' ')));
        Execucao e(base, variante);
        // A marked document is left out of the default list. It can be reached only with
        // incluirEnviados.
        QVERIFY(!e.lista().contains(documento));
        // The clock moves to 08:00 the next day while the list still uses Dia. The expected mark
        // 12-03-2024 therefore follows the clock, not the listed day.
        e.relogio.definir(QDateTime(Dia.addDays(1), QTime(8, 0)));
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, true);
        QVERIFY(lista);
        QList<ChaveDocumento> desconhecidos;
        // Maps each requested key to its row index. Keys not found in the list go into
        // desconhecidos instead.
        const QVector<int> linhas = e.execucao.linhasDosDocumentos(
            *lista, {*ChaveDocumento::deTexto(documento)}, desconhecidos);
        QVERIFY(desconhecidos.isEmpty());
        QCOMPARE(documentos(e.execucao.exporta(*lista, linhas).marcados), QStringList{documento});
        QVERIFY2(marcasGravadas(base).contains(depois),
                 qPrintable(marcasGravadas(base).join(u' ')));
    }

    // Only documents of warehouse 1: no warehouse-2 file, and the box names the one made.
    void soArmazem1()
    {
        // CARF with only GT/1/13/2024 selected must write the warehouse-1 file and nothing for
        // warehouse 2.
        BaseTransportadoras base;
        Execucao e(base, QStringLiteral("6"));
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
        QVERIFY(lista);
        QList<ChaveDocumento> desconhecidos;
        const QVector<int> linhas = e.execucao.linhasDosDocumentos(
            *lista, {*ChaveDocumento::deTexto(QStringLiteral("GT/1/13/2024"))}, desconhecidos);
        const ResultadoExportacao r = e.execucao.exporta(*lista, linhas);
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        const QString ficheiro = u"armazem1/CARF_" + Momento + u".txt";
        QCOMPARE(ficheirosEscritos(base), QStringList{ficheiro});
        // The expected content is the second line of the two-warehouse golden file, with its
        // newline added back.
        QCOMPARE(conteudo(QDir(base.pasta()).filePath(ficheiro)),
                 dourado(QStringLiteral("carf_armazem1.txt")).split('\n').at(1) + '\n');
        // Even with one file, this box keeps the plural text and puts "\r\n" before the path.
        QCOMPARE(e.interaccao.mensagens.last().texto,
                 u"Foram criados os ficheiros: \r\n"
                     + QDir::toNativeSeparators(QDir(base.pasta()).filePath(ficheiro)));
    }

    // A run that fails leaves no file (temporary ones included) and no mark, and one box that
    // names the document and the column, or the file, or the setting.
    void falhaNaoDeixaFicheiroNemMarca_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("documento"); // the row whose column is changed
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QStringList>("nomeados");
        QTest::addColumn<QString>("fim");
        const QStringList nada;
        // A null QVariant of type Double, written into a column to leave it empty.
        const QVariant nulo(QMetaType(QMetaType::Double));
        QTest::newRow("Tape weight that is no number")
            << "10" << nada << Dia << "FT/1/1/2024" << int(cl_Tape::Peso)
            << QVariant(QStringLiteral("doze"))
            << QStringList{"coluna Peso do documento FT n.º 1, série 1, ano 2024", "\"doze\""}
            << "Na função ExportaFicheiro do cl_CTM";
        QTest::newRow("CARF weight missing")
            << "6" << nada << Dia << "GT/1/13/2024" << int(cl_rsContreras::M) << nulo
            << QStringList{"coluna M do documento GT n.º 13"}
            << "Na função ExportaFicheiro do cl_rsContreras";
        QTest::newRow("CARF total missing on an invoice of the first series")
            << "6" << nada << Dia << "FT/1/11/2024" << int(cl_rsContreras::J) << nulo
            << QStringList{"coluna J do documento FT n.º 11"}
            << "Na função ExportaFicheiro do cl_rsContreras";
        // An empty documento means no row is changed. The failure comes from the fixture's own
        // data two days later, and the column and value fields are not used.
        QTest::newRow("Torrestir customer without service type")
            << "12" << nada << Dia.addDays(2) << QString() << 0 << QVariant()
            << QStringList{"coluna 54 (Tipo_Servico) do documento FT n.º 24", "\"nulo\""}
            << "Na função FormataNumero do cl_TorresTir - Coluna 54";
        QTest::newRow("Torrestir pallets beyond their column")
            << "12" << nada << Dia << "FT/1/20/2024" << int(cl_TorresTir::Paletes_Qtd)
            << QVariant(1234567890)
            << QStringList{"1234567890", "coluna 64 (Paletes_Qtd) do documento FT n.º 20",
                           "9 posições"}
            << "Na função FormataNumero do cl_TorresTir - Coluna 64";
        QTest::newRow("Torrestir amount that is text")
            << "12" << nada << Dia << "FR/1/21/2024" << int(cl_TorresTir::V_Reembols)
            << QVariant(QStringLiteral("80 euros"))
            << QStringList{"coluna 10 (V_Reembols) do documento FR n.º 21"}
            << "Na função FormataNumero do cl_TorresTir - Coluna 10";
        // The "!" entries are handled by the test itself rather than written as settings. A folder
        // named DEST.txt blocks the consignee file.
        QTest::newRow("Torrestir consignee file cannot be made")
            << "12" << QStringList{"!DEST.txt"} << Dia << QString() << 0 << QVariant()
            << QStringList{"DEST.txt"} << "";
        // Warehouse 1's lines are built first, and then the warehouse-2 path fails. The
        // warehouse-1 output must not stay behind either.
        QTest::newRow("warehouse-2 file cannot be made after warehouse 1's lines")
            << "9" << QStringList{"Armazens/Percurso2=nao/existe"} << Dia << QString() << 0
            << QVariant() << QStringList{"nao/existe"} << "";
        QTest::newRow("warehouse-2 folder not set")
            << "6" << QStringList{"Armazens/Percurso2="} << Dia << QString() << 0 << QVariant()
            << QStringList{"chave Percurso2"} << "";
        // Percurso2 points at warehouse 1's own folder, so both warehouses would write the same
        // names.
        QTest::newRow("both warehouses in one folder")
            << "9" << QStringList{"Armazens/Percurso2=./armazem1/"} << Dia << QString() << 0
            << QVariant() << QStringList{"Percurso1 e Percurso2", "mesma pasta"} << "";
        // Removing saida leaves the output folder missing when the run starts.
        QTest::newRow("output folder missing") << "8" << QStringList{"!saida"} << Dia << QString()
                                               << 0 << QVariant() << QStringList{"saida"} << "";
    }

    void falhaNaoDeixaFicheiroNemMarca()
    {
        QFETCH(QString, variante);
        QFETCH(QStringList, definicoes);
        QFETCH(QDate, dia);
        QFETCH(QString, documento);
        QFETCH(int, coluna);
        QFETCH(QVariant, valor);
        QFETCH(QStringList, nomeados);
        QFETCH(QString, fim);
        BaseTransportadoras base;
        // "!name": a folder where the file or the output folder should be.
        QStringList alteracoes;
        // Special entries act on the folder here, and the rest go to Execucao as ordinary
        // settings.
        for (const QString &d : definicoes) {
            if (d == QLatin1String("!DEST.txt"))
                QVERIFY(QDir(base.saida()).mkdir(QStringLiteral("DEST.txt")));
            else if (d == QLatin1String("!saida"))
                QVERIFY(QDir(base.saida()).removeRecursively());
            else
                alteracoes.append(d);
        }
        // Snapshots taken before the run. Any difference afterwards, in marks or files, fails the
        // case.
        const QStringList antes = marcasGravadas(base);
        const QStringList ficheirosAntes = ficheirosEscritos(base);
        Execucao e(base, variante, alteracoes);
        std::optional<Recordset> lista = e.execucao.candidatos(dia, false);
        QVERIFY(lista);
        QVERIFY(lista->recordCount() > 0);
        if (!documento.isEmpty()) {
            // Changes one column of the chosen row in the list itself before export, so the
            // exporter meets the bad value while writing.
            lista->move(linhaDe(e.execucao, *lista, documento));
            lista->setValue(coluna, valor);
            lista->update();
        }
        const ResultadoExportacao r = e.execucao.exporta(*lista, e.execucao.linhasMarcadas(*lista));
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QVERIFY(r.marcados.isEmpty());
        QVERIFY(r.ficheiros.isEmpty());
        QCOMPARE(marcasGravadas(base), antes);
        QCOMPARE(ficheirosEscritos(base), ficheirosAntes);
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const auto &m = e.interaccao.mensagens.first();
        QCOMPARE(m.icone, Interaccao::Icone::Critico);
        for (const QString &nomeado : nomeados)
            QVERIFY2(m.texto.contains(nomeado), qPrintable(m.texto));
        // Data errors give a box that starts with "Erro ", ends with "\r\n" and the place of the
        // error, and has a versioned title. Cases with an empty fim, for settings or files, check
        // only the named texts.
        if (!fim.isEmpty()) {
            QVERIFY2(m.texto.startsWith(QStringLiteral("Erro ")), qPrintable(m.texto));
            QVERIFY2(m.texto.endsWith(u"\r\n" + fim), qPrintable(m.texto));
            QVERIFY(m.titulo.startsWith(QStringLiteral("qrxEDI - Versão ")));
        }
    }

    // Settings the list cannot run with are named; nothing is listed.
    void definicoesQueFalham_data()
    {
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QString>("nomeado");
        QTest::newRow("series that is no number")
            << "8" << QStringList{"RsContreras/Serie Fatura 2=dois"} << "Serie Fatura 2 = \"dois\"";
        QTest::newRow("type without its series")
            << "6" << QStringList{"RsContreras/Serie Guia Remessa="} << "Guia Remessa = \"GR\"";
        QTest::newRow("no document type") << "9"
                                          << QStringList{"RsContreras/Fatura=",
                                                         "RsContreras/Serie Fatura 1=",
                                                         "RsContreras/Serie Fatura 2=",
                                                         "RsContreras/Guia Remessa=",
                                                         "RsContreras/Serie Guia Remessa=",
                                                         "RsContreras/Guia Transporte=",
                                                         "RsContreras/Serie Guia Transporte="}
                                          << "nenhum tipo";
        QTest::newRow("Torrestir series that is no number")
            << "12" << QStringList{"TorresTir/Serie Fatura 1=um"} << "Serie Fatura 1 = \"um\"";
        QTest::newRow("Torrestir condition that does not start with AND")
            << "12" << QStringList{"TorresTir/Expedicao=OR (1 = 1)"}
            << "Expedicao da secção TorresTir";
        QTest::newRow("Torrestir condition the database refuses")
            << "12" << QStringList{"TorresTir/Expedicao=AND Cab.NAOEXISTE = 1"}
            << "Expedicao da secção TorresTir: AND Cab.NAOEXISTE = 1";
        QTest::newRow("Torrestir account that cannot be in a file name")
            << "12" << QStringList{"TorresTir/CodCliente=../TT"} << "CodCliente";
    }

    void definicoesQueFalham()
    {
        QFETCH(QString, variante);
        QFETCH(QStringList, definicoes);
        QFETCH(QString, nomeado);
        BaseTransportadoras base;
        Execucao e(base, variante, definicoes);
        // candidatos returns no list when the settings are refused, and exactly one box names the
        // setting.
        QVERIFY(!e.execucao.candidatos(Dia, false));
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const QString &texto = e.interaccao.mensagens.first().texto;
        QVERIFY2(texto.contains(nomeado), qPrintable(texto));
        // Every refused setting points at ListaDocumentos of a cl_ class.
        QVERIFY2(texto.contains(QStringLiteral("\r\nNa função ListaDocumentos do cl_")),
                 qPrintable(texto));
    }

    // An OR inside the settings condition stays inside it: it cannot bring in other days,
    // methods or documents already sent.
    void condicaoDasDefinicoesFicaEntreParenteses()
    {
        BaseTransportadoras base;
        // A lower-case "and" is accepted as the leading AND, whereas "OR (1 = 1)" is refused in
        // definicoesQueFalham.
        Execucao e(
            base, QStringLiteral("12"),
            {QStringLiteral("TorresTir/Expedicao=and Cab.EXPEDIR = 'TTR' OR Cab.EXPEDIR = 'GE1'")});
        // Only Dia's unsent documents appear. FT/1/6/2024, already sent, and every document of
        // other days stay out despite the OR.
        QCOMPARE(e.lista(),
                 (QStringList{"FT/1/20/2024", "GR/1/4/2024", "FR/1/21/2024", "FT/1/7/2024"}));
    }

    // Marks of many documents go in a few statements, not one per document: rows there are
    // updated (their other extras kept), missing ones added, a document named twice marked.
    void marcasEmBlocos()
    {
        BaseTransportadoras base;
        // The number of rows one statement carries, as Dialecto reports it. The statement count
        // checked below is derived from it.
        const int porInstrucao = Dialecto::maximoLinhasPorInstrucao(5);
        // Past 100 so the GT row that exists with its own extra is among the marked.
        const int quantos = qMax(porInstrucao * 4 + 7, 101);
        QStringList dados;
        QList<ChaveDocumento> chaves;
        // Keys are built as type, number, series, year, giving GR/1/1001/2024 onward. Every third
        // GR first gets a row with CL06 = n, and every fiftieth n adds a series-2 GT key as well.
        for (int n = 1; n <= quantos; ++n) {
            chaves.append({QStringLiteral("GR"), 1000 + n, 1, 2024});
            if (n % 3 == 0)
                dados.append(BaseTransportadoras::marca(QStringLiteral("GR"), 1000 + n, 1,
                                                        QStringLiteral(", CL06"),
                                                        u", " + QString::number(n)));
            if (n % 50 == 0)
                chaves.append({QStringLiteral("GT"), n, 2, 2024});
        }
        dados.append(BaseTransportadoras::marca(QStringLiteral("GT"), 100, 2,
                                                QStringLiteral(", CL06"), QStringLiteral(", 7")));
        // Index 7 is GR/1/1008/2024, so that document is named twice in one call.
        chaves.append(chaves.at(7));
        base.executa(dados);
        const QStringList antes = marcasGravadas(base);
        {
            auto bd = base.liga();
            // The connection counts its statements, so the difference measures what marca sent.
            const qint64 inicio = bd->NumeroInstrucoes();
            MarcaEnvio(QStringLiteral("CL20")).marca(*bd, chaves, Dia);
            // Column check, transaction, and the marks.
            const qint64 marcas = (chaves.size() + porInstrucao - 1) / porInstrucao;
            QCOMPARE(bd->NumeroInstrucoes() - inicio, 1 + 2 + marcas);
        }
        QStringList esperadas;
        // Earlier rows in the GR/1/1… and GT/2/ ranges are dropped here, because the loop below
        // adds their expected form again.
        for (const QString &m : antes) {
            if (!m.startsWith(QLatin1String("GR/1/1")) && !m.startsWith(QLatin1String("GT/2/")))
                esperadas.append(m);
        }
        for (int n = 1; n <= quantos; ++n) {
            // For example, n = 3 gives "GR/1/1003/2024=11-03-2024 3", n = 4 gives
            // "GR/1/1004/2024=11-03-2024", and n = 100 adds "GT/2/100/2024=11-03-2024 7".
            esperadas.append(QStringLiteral("GR/1/%1/2024=11-03-2024%2")
                                 .arg(1000 + n)
                                 .arg(n % 3 == 0 ? u" " + QString::number(n) : QString()));
            if (n % 50 == 0)
                esperadas.append(
                    QStringLiteral("GT/2/%1/2024=11-03-2024%2").arg(n).arg(n == 100 ? u" 7" : u""));
        }
        QStringList gravadas = marcasGravadas(base);
        gravadas.sort();
        esperadas.sort();
        QCOMPARE(gravadas, esperadas);
    }

    void codigoServicoCARF_data()
    {
        QTest::addColumn<QString>("expedicao");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("100") << "100"
                             << "10";
        QTest::newRow("134") << "134"
                             << "13";
        QTest::newRow("152") << "152"
                             << "15";
        QTest::newRow("190") << "190"
                             << "19";
        QTest::newRow("CF9") << "CF9"
                             << "12";
        QTest::newRow("CFD") << "CFD"
                             << "12";
        QTest::newRow("E") << "E"
                           << "E";
        QTest::newRow("S03") << "S03"
                             << "S";
        QTest::newRow("T") << "T"
                           << "T";
        // Values outside the recognised set, a lower-case spelling and the empty string all give
        // an empty code.
        QTest::newRow("105") << "105"
                             << "";
        QTest::newRow("CFE") << "CFE"
                             << "";
        QTest::newRow("lower case") << "cf9"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    // Calls the static conversion directly, without a fixture.
    void codigoServicoCARF()
    {
        QFETCH(QString, expedicao);
        QFETCH(QString, codigo);
        QCOMPARE(cl_rsContreras::CodigoServicoCARF(expedicao), codigo);
    }

    // Columns of the Torrestir lines that the Part's edge cases name, by their number in the
    // shipment line (0 is the account) and in the consignee line.
    void colunasTorrestir_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<bool>("expedicao");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("esperado");
        // A remark long enough to fill both 50-character halves of the consignee line, with ';' in
        // the file shown as a space.
        const QString longas = BaseTransportadoras::observacoesLongas();
        QTest::newRow("account") << "FT/1/20/2024" << true << 0 << "TT0456";
        QTest::newRow("code cut to 10") << "FT/1/20/2024" << true << 2 << "FT/1/20/20";
        QTest::newRow("date") << "FT/1/20/2024" << true << 3 << "2024.03.11";
        QTest::newRow("volumes") << "FT/1/20/2024" << true << 7 << "00002";
        QTest::newRow("volume weight") << "FT/1/20/2024" << true << 8 << "000012.75";
        // 41234.5 lies beyond a 16-bit integer, so the amount must come through in full and padded
        // to 11 characters.
        QTest::newRow("cash on delivery beyond a 16-bit number")
            << "FT/1/20/2024" << true << 10 << "000041234.5";
        QTest::newRow("VAT rate") << "FT/1/20/2024" << true << 12 << "23";
        QTest::newRow("payer") << "FT/1/20/2024" << true << 14 << "D";
        QTest::newRow("bulk") << "FT/1/20/2024" << true << 15 << "T";
        QTest::newRow("3 pallets") << "FT/1/20/2024" << true << 20 << "000000003";
        QTest::newRow("250.5 kg of pallets") << "FT/1/20/2024" << true << 21 << "0000250.5";
        QTest::newRow("payment mode") << "FT/1/20/2024" << true << 49 << "2";
        QTest::newRow("tomorrow") << "FT/1/20/2024" << true << 50 << "2024.03.12";
        QTest::newRow("service type") << "FT/1/20/2024" << true << 54 << "03";
        QTest::newRow("no volumes") << "FR/1/21/2024" << true << 7 << "";
        QTest::newRow("no pallets") << "FR/1/21/2024" << true << 20 << "";
        QTest::newRow("no pallet weight") << "FR/1/21/2024" << true << 21 << "";
        QTest::newRow("no cash on delivery") << "FR/1/21/2024" << true << 10 << "00000000000";
        // Without cash on delivery, the payment mode is a single space.
        QTest::newRow("no cash on delivery, no payment mode")
            << "FR/1/21/2024" << true << 49 << " ";
        QTest::newRow("sender pays") << "FR/1/21/2024" << true << 14 << "E";
        QTest::newRow("shipper postal code cut to 8")
            << "FR/1/21/2024" << true << 40 << "2670-451  ";
        QTest::newRow("consignee code cut to 10") << "FR/1/21/2024" << false << 0 << "C000000002";
        QTest::newRow("';' in the name")
            << "FR/1/21/2024" << false << 1 << QStringLiteral("Auto Peças Norte").leftJustified(50);
        QTest::newRow("remark, first half")
            << "FT/1/20/2024" << false << 8 << QString(longas.left(50)).replace(u';', u' ');
        QTest::newRow("remark, second half")
            << "FT/1/20/2024" << false << 9 << QString(longas.mid(50, 50)).replace(u';', u' ');
        QTest::newRow("short remark, first half")
            << "FR/1/21/2024" << false << 8 << QStringLiteral("Portão azul").leftJustified(50);
        // A remark that fits the first half leaves the second half as 50 spaces.
        QTest::newRow("short remark not repeated")
            << "FR/1/21/2024" << false << 9 << QString(50, u' ');
    }

    void colunasTorrestir()
    {
        QFETCH(QString, documento);
        QFETCH(bool, expedicao);
        QFETCH(int, coluna);
        QFETCH(QString, esperado);
        BaseTransportadoras base;
        Execucao e(base, QStringLiteral("12"));
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
        QVERIFY(lista);
        const int linha = linhaDe(e.execucao, *lista, documento);
        QVERIFY(linha >= 0);
        // The shipment line takes the day after Dia, which appears as column 50 ("2024.03.12").
        // Column 3 holds the document's own date.
        const QStringList campos = expedicao
            ? valores(cl_TorresTir::LinhaExpedicao(lista->linha(linha), Dia.addDays(1)))
            : valores(cl_TorresTir::LinhaDestinatario(lista->linha(linha)));
        QCOMPARE(campos.size(), expedicao ? 56 : 12);
        QCOMPARE(campos.at(coluna), esperado);
    }
};

// QTEST_MAIN provides main. The moc include is needed because a Q_OBJECT class is declared in this
// .cpp.
QTEST_MAIN(TstTransportadoras)
#include "tst_transportadoras.moc"
