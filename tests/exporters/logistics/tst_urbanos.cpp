/*
 * Drives the Urbanos (type 3) and TAS (type 5) exports end to end against a real database built by
 * BaseUrbanos. It checks the written files byte for byte against expected copies, which documents
 * a day lists, the mark column setting, field formatting, and delivery over SFTP and SMTP. Each
 * test builds a fresh BaseUrbanos and writes its settings, then wraps it in an Execucao. Execucao
 * wires together the database, the exporter, a recording interaction, a fixed clock and a delivery
 * that only notes the files to open. The fixed clock makes file names and marks the same on every
 * run. The SFTP and SMTP tests start local servers and skip when those are not installed.
 */
#include "BaseLogistica.h"
#include "ConteudoLogistica.h"
#include "InteraccaoGravada.h"
#include "ServidorSmtp.h"
#include "ServidorSsh.h"

#include <CDataAccess.h>
#include <Entregador.h>
#include <ExecucaoExportacao.h>
#include <KnownHosts.h>
#include <QrxError.h>
#include <Recordset.h>
#include <Relogio.h>
#include <SeccoesExportacao.h>
#include <SeccoesTransferencia.h>
#include <cl_TAS.h>
#include <cl_urbanos.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTest>

using namespace qrx;
using namespace qrx::testes;

namespace {

// The exported day. The "next day from midnight" row shows that candidatos treats it as a range
// ending at the next midnight.
const QDate Dia(2024, 3, 11);
// The fixed clock's moment. Its digits, down to the second, appear in the file names below, and
// its day is the one the marks record.
const QDateTime Momento(QDate(2024, 3, 11), QTime(9, 30, 5));
// The expected output names each carry Momento to the second, which is why a second run in the
// same second collides with the first.
const QString Guias = QStringLiteral("APTEJO_DN_20240311093005_SP");
const QString Artigos = QStringLiteral("APTEJO_MM_20240311093005_SP");
const QString Controlo = QStringLiteral("Control_20240311093005.csv");

// The real deliveries, with the files to open noted instead of handed to the desktop.
class EntregaSemAbrir : public EntregaDirecta {
public:
    using EntregaDirecta::EntregaDirecta;
    // The files the run asked to open, in order. The tests compare this to the control file path
    // or expect it to be empty.
    QStringList abertos;

protected:
    // Replaces the desktop open with a note and reports success, so the rest of the delivery
    // carries on as if the file had been shown.
    bool abre(const QString &ficheiro) override
    {
        abertos.append(ficheiro);
        return true;
    }
};

// One run of type 3 or 5 as the batch drives it: the day's list, every document.
struct Execucao {
    // Any type other than 5 gets cl_urbanos. Members are built in declaration order, so
    // interaccao, relogio, entregador and exportador all exist before execucao takes them.
    Execucao(BaseUrbanos &base, int tipo)
        : bd(base.liga()),
          exportador(tipo == 5 ? std::unique_ptr<ExportadorLista>(std::make_unique<cl_TAS>())
                               : std::make_unique<cl_urbanos>()),
          execucao(*bd, *exportador, interaccao, relogio)
    {
        // The exporter reads the settings file BaseUrbanos wrote, so the tests call
        // escreveDefinicoes before making an Execucao.
        exportador->setFicheiroConfiguracao(base.configuracao());
        // Points the run at the recording delivery. entregador is declared before execucao, so it
        // is destroyed after it.
        execucao.setEntregador(&entregador);
    }

    // Takes the same path as the batch: list the day's candidates, then export every row that has
    // a document. A failed listing returns nullopt after recording a message, and then a default
    // ResultadoExportacao is returned.
    ResultadoExportacao exporta(const QDate &dia = Dia, bool incluirEnviados = false)
    {
        std::optional<Recordset> lista = execucao.candidatos(dia, incluirEnviados);
        if (!lista)
            return {};
        return execucao.exporta(*lista, execucao.linhasComDocumento(*lista));
    }

    // The connection opened by BaseUrbanos::liga. execucao is built on *bd, so bd must stay alive
    // as long as execucao does.
    std::unique_ptr<CDataAccess> bd;
    InteraccaoGravada interaccao;
    RelogioFixo relogio{Momento};
    EntregaSemAbrir entregador{&relogio};
    // Holds either cl_TAS or cl_urbanos behind the common ExportadorLista. It is declared before
    // execucao so that it is built first.
    std::unique_ptr<ExportadorLista> exportador;
    ExecucaoExportacao execucao;
};

using F = ExportadorUrbanos::Formato;

} // namespace

// Lets QTest::addColumn<F> and QFETCH carry the format enum in data rows.
Q_DECLARE_METATYPE(ExportadorUrbanos::Formato)

class TstUrbanos : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A Portuguese default locale makes number text use a decimal comma, as the "A number,
    // regional" row expects with "2,5".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

    // The files byte for byte: Urbanos writes the delivery notes, the article master and the
    // control file, TAS the control file only. Written documents are marked in CL07; the one
    // without article lines is neither written nor marked; a chosen address without street or
    // postal code is told.
    void ficheiros_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QStringList>("dourados");
        // Urbanos writes three files in this order, TAS only the control file. Each name pairs by
        // index with its expected copy.
        QTest::newRow("3 Urbanos")
            << 3 << QStringList{Guias, Artigos, Controlo}
            << QStringList{"urbanos_dn.txt", "urbanos_mm.txt", "controlo.csv"};
        QTest::newRow("5 TAS") << 5 << QStringList{Controlo} << QStringList{"controlo.csv"};
    }

    void ficheiros()
    {
        QFETCH(int, tipo);
        QFETCH(QStringList, nomes);
        QFETCH(QStringList, dourados);
        BaseUrbanos base;
        base.escreveDefinicoes(tipo, {});
        Execucao e(base, tipo);
        // Skips delivery, so the result's entrega state is Omitida and nothing is opened.
        e.execucao.setSemEntrega(true);
        const ResultadoExportacao r = e.exporta();
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        const QDir saida(base.saida());
        QStringList caminhos;
        for (const QString &nome : nomes)
            caminhos.append(saida.filePath(nome));
        QCOMPARE(r.ficheiros, caminhos);
        for (qsizetype i = 0; i < nomes.size(); ++i) {
            // conteudo and dourado are compared as raw bytes, so the encoding and line ends count.
            QCOMPARE(conteudo(caminhos.at(i)), dourado(dourados.at(i)));
        }
        // FT/1/6 is listed for the day but has no article lines, so it is neither written nor
        // marked. GT/1/5 is absent because it was already marked.
        QCOMPARE(documentos(r.documentos),
                 (QStringList{"FT/1/1/2024", "GR/1/2/2024", "VD/1/4/2024"}));
        QCOMPARE(r.colunaMarca, QStringLiteral("CL07"));
        // The three written documents carry the clock's day. GT/1/5 keeps the earlier mark it has
        // in the base.
        QCOMPARE(marcas(base, QStringLiteral("CL07")),
                 (QStringList{"FT/1/1/2024=11-03-2024", "GR/1/2/2024=11-03-2024",
                              "GT/1/5/2024=10-03-2024", "VD/1/4/2024=11-03-2024"}));
        // Exactly one message, the warning about VD/1/4's address; nothing else is told.
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        QCOMPARE(e.interaccao.mensagens.first().icone, Interaccao::Icone::Aviso);
        QCOMPARE(
            e.interaccao.mensagens.first().texto,
            QStringLiteral(
                "A morada do documento VD n.º 4, série 1, ano 2024 não tem rua nem código postal:"
                " a linha do ficheiro de controlo segue com esses campos vazios."));
        QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Omitida);
        QVERIFY(e.entregador.abertos.isEmpty());
    }

    // Which documents a day lists: the day is a range, invoices made from a delivery note never,
    // documents already marked only when asked for.
    void lista_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<bool>("incluirEnviados");
        QTest::addColumn<QStringList>("definicoes");
        QTest::addColumn<QStringList>("esperados");
        // The day's default list. GT/1/5 is left out as already marked, and FT/1/3 as an invoice
        // tied to a delivery note.
        const QStringList dia{"FT/1/1/2024", "GR/1/2/2024", "VD/1/4/2024", "FT/1/6/2024"};
        QTest::newRow("the day") << Dia << false << QStringList() << dia;
        // Asking for sent documents adds GT/1/5, the one carrying a CL07 mark.
        QTest::newRow("with documents already sent")
            << Dia << true << QStringList()
            << QStringList{"FT/1/1/2024", "FT/1/6/2024", "GR/1/2/2024", "GT/1/5/2024",
                           "VD/1/4/2024"};
        // Marks are read from CL20 instead, where nothing is marked, so GT/1/5 comes back without
        // asking for sent documents.
        QTest::newRow("marks in another column")
            << Dia << false << QStringList{QStringLiteral("Campo Livre Nº=20")}
            << QStringList{"FT/1/1/2024", "FT/1/6/2024", "GR/1/2/2024", "GT/1/5/2024",
                           "VD/1/4/2024"};
        // Only documents from the next midnight on are listed; the day's documents stop at that
        // midnight.
        QTest::newRow("next day from midnight")
            << Dia.addDays(1) << false << QStringList() << QStringList{"FT/1/8/2024"};
        // With a blank delivery-note type and series, FT/1/3 is no longer tied to a delivery note
        // and is listed, while GR/1/2 drops out.
        QTest::newRow("without a delivery-note type the invoice is listed")
            << Dia << false
            << QStringList{QStringLiteral("Guia Remessa="), QStringLiteral("Serie Guia Remessa=")}
            << QStringList{"FT/1/1/2024", "FT/1/3/2024", "FT/1/6/2024", "VD/1/4/2024"};
    }

    void lista()
    {
        QFETCH(QDate, dia);
        QFETCH(bool, incluirEnviados);
        QFETCH(QStringList, definicoes);
        QFETCH(QStringList, esperados);
        BaseUrbanos base;
        base.escreveDefinicoes(3, definicoes);
        Execucao e(base, 3);
        // Called directly rather than through exporta, to look at the list itself. A nullopt fails
        // the test with the recorded message.
        const std::optional<Recordset> lista = e.execucao.candidatos(dia, incluirEnviados);
        QVERIFY2(lista, qPrintable(e.interaccao.mensagens.value(0).texto));
        // The list has the exporter's fixed field count in every row of this table.
        QCOMPARE(lista->fieldCount(), int(ExportadorUrbanos::NumeroCampos));
        QStringList listados;
        for (int i = 0; i < lista->recordCount(); ++i)
            listados.append(e.execucao.chave(*lista, i)->texto());
        listados.sort();
        esperados.sort();
        QCOMPARE(listados, esperados);
        // No tick field of its own: the window ticks in the grid, the batch takes every row.
        QCOMPARE(e.execucao.linhasMarcadas(*lista).size(), lista->recordCount());
    }

    // The mark column comes from "Campo Livre Nº"; one that is no free column of this database
    // stops the run before anything is written, naming the setting.
    void colunaMarca_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<bool>("valida");
        // ColunaMarca prefixes CL to the setting's text. valid means the run accepts the result as
        // a free column of this database.
        QTest::newRow("7") << "7"
                           << "CL07" << true;
        QTest::newRow("20") << "20"
                            << "CL20" << true;
        // 107 is expected to give CL07, the same as 7.
        QTest::newRow("107 wraps") << "107"
                                   << "CL07" << true;
        QTest::newRow("no such column") << "99"
                                        << "CL99" << false;
        // Empty and non-numeric values still produce a CL name, which the run then refuses.
        QTest::newRow("empty") << ""
                               << "CL" << false;
        QTest::newRow("text") << "sete"
                              << "CLsete" << false;
        // Text containing SQL is only prefixed by ColunaMarca, and the run then refuses it like
        // any other unknown column.
        QTest::newRow("SQL") << "1 = 1; DROP TABLE CLDOCGC"
                             << "CL1 = 1; DROP TABLE CLDOCGC" << false;
    }

    void colunaMarca()
    {
        QFETCH(QString, valor);
        QFETCH(QString, coluna);
        QFETCH(bool, valida);
        // The name check needs no database. The rest runs a full export with the setting.
        QCOMPARE(ExportadorUrbanos::ColunaMarca(valor), coluna);
        BaseUrbanos base;
        base.escreveDefinicoes(3, {u"Campo Livre Nº=" + valor});
        Execucao e(base, 3);
        e.execucao.setSemEntrega(true);
        // Listing everything skips the not-sent filter; the run still checks the column first.
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, true);
        QVERIFY(lista);
        // Exports every listed row, so the outcome depends on the column check rather than on an
        // empty selection.
        const ResultadoExportacao r =
            e.execucao.exporta(*lista, e.execucao.linhasComDocumento(*lista));
        if (valida) {
            QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
            QCOMPARE(r.colunaMarca, coluna);
            return;
        }
        // The run is refused before writing: the output folder is empty, hidden files included,
        // and only the base's own GT/1/5 mark is present.
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(marcas(base, QStringLiteral("CL07")), QStringList{"GT/1/5/2024=10-03-2024"});
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        const QString &texto = e.interaccao.mensagens.first().texto;
        // The single message names the section and key and quotes the value, so the setting can be
        // found.
        QVERIFY2(texto.contains(u"secção Urbanos, chave Campo Livre Nº = \"" + valor + u'"'),
                 qPrintable(texto));
        // Listing without sent documents names the setting too.
        Execucao outra(base, 3);
        // A fresh Execucao keeps its messages apart from the first one's. The not-sent filter
        // needs the column, so the listing itself fails.
        QVERIFY(!outra.execucao.candidatos(Dia, false));
        QVERIFY2(
            outra.interaccao.mensagens.value(0).texto.contains(QStringLiteral("Campo Livre Nº")),
            qPrintable(outra.interaccao.mensagens.value(0).texto));
    }

    void formataCampo_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<F>("formato");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QString>("esperado");
        // A pads with spaces on the right and cuts to n characters. A null string gives n spaces.
        QTest::newRow("A pads") << QVariant(QStringLiteral("ab")) << F::A << 5 << 0 << "ab   ";
        QTest::newRow("A cuts") << QVariant(QStringLiteral("abcdef")) << F::A << 3 << 0 << "abc";
        QTest::newRow("A null") << QVariant(QMetaType(QMetaType::QString)) << F::A << 3 << 0
                                << "   ";
        // Line break characters are dropped before padding: "a\r\nb" becomes "ab" plus one space
        // to reach 3.
        QTest::newRow("A line break")
            << QVariant(QStringLiteral("a\r\nb")) << F::A << 3 << 0 << "ab ";
        // A number is turned into text with the default locale set in initTestCase, hence the
        // comma.
        QTest::newRow("A number, regional") << QVariant(2.5) << F::A << 4 << 0 << "2,5 ";
        // N writes n zero-padded integer digits, then a point and the decimals. For 12.5 with n 11
        // and 3 decimals, that is 00000000012 followed by .500.
        QTest::newRow("N 11.3") << QVariant(12.5) << F::N << 11 << 3 << "00000000012.500";
        // 2.675 to two places comes out as 2.68, even though its binary value lies just below
        // 2.675.
        QTest::newRow("N 17.2 rounds")
            << QVariant(2.675) << F::N << 17 << 2 << "00000000000000002.68";
        QTest::newRow("N 6") << QVariant(2) << F::N << 6 << 0 << "000002";
        QTest::newRow("N 6 zero") << QVariant(0) << F::N << 6 << 0 << "000000";
        QTest::newRow("N 16.3 zero") << QVariant(0.0) << F::N << 16 << 3 << "0000000000000000.000";
        // When there are too many digits, the rightmost n are kept: 1234567 in 3 gives 567.
        QTest::newRow("N keeps the right") << QVariant(1234567) << F::N << 3 << 0 << "567";
        // Text that is not a number gives zeros, as does a null double in the next row.
        QTest::newRow("N not a number")
            << QVariant(QStringLiteral("x")) << F::N << 4 << 2 << "0000000";
        QTest::newRow("N null") << QVariant(QMetaType(QMetaType::Double)) << F::N << 4 << 0
                                << "0000";
        // N1000 multiplies by 1000 and writes n digits with no decimals: 0.25 gives 250, padded to
        // 0000250.
        QTest::newRow("N1000") << QVariant(0.25) << F::N1000 << 7 << 0 << "0000250";
        // 0.0012349 times 1000 is 1.2349, written as 1. Likewise N100 turns 1.239 into 123.9 and
        // writes 00123, dropping the fraction.
        QTest::newRow("N1000 rounds down") << QVariant(0.0012349) << F::N1000 << 6 << 0 << "000001";
        // 0.29 times 1000 lands just under 290 in binary. The expected 000290 shows the result
        // does not lose a unit to that.
        QTest::newRow("N1000 no binary noise") << QVariant(0.29) << F::N1000 << 6 << 0 << "000290";
        QTest::newRow("N100") << QVariant(1.239) << F::N100 << 5 << 0 << "00123";
        QTest::newRow("N1000 null")
            << QVariant(QMetaType(QMetaType::Double)) << F::N1000 << 6 << 0 << "000000";
        // D writes the date as yyyyMMdd, from either a date-time or date text. Text that is not a
        // date gives n spaces.
        QTest::newRow("D") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(10, 0))) << F::D << 8 << 0
                           << "20240307";
        QTest::newRow("D text") << QVariant(QStringLiteral("2024-03-07 10:00:00")) << F::D << 8 << 0
                                << "20240307";
        QTest::newRow("D not a date")
            << QVariant(QStringLiteral("ontem")) << F::D << 8 << 0 << "        ";
    }

    void formataCampo()
    {
        QFETCH(QVariant, valor);
        QFETCH(F, formato);
        QFETCH(int, n);
        QFETCH(int, decimais);
        QFETCH(QString, esperado);
        QCOMPARE(ExportadorUrbanos::FormataCampo(valor, formato, n, decimais), esperado);
    }

    // Nothing chosen: the files are made with their first lines (and trailers), nothing is
    // sent, and the person is told.
    void nadaEscolhido()
    {
        BaseUrbanos base;
        Execucao e(base, 3);
        std::optional<Recordset> lista = e.execucao.candidatos(Dia, false);
        QVERIFY(lista);
        // An empty selection still produces all three files, with only their fixed lines.
        const ResultadoExportacao r = e.execucao.exporta(*lista, {});
        QCOMPARE(r.ficheiros.size(), 3);
        // The control file holds only its heading line, ending in CR LF, compared as raw bytes.
        QCOMPARE(conteudo(r.ficheiros.at(2)),
                 QByteArray("Documento;C\xf3"
                            "digo;Cliente;Valor ;Morada;C\xf3"
                            "digo Postal;Localidade;Pacotes;"
                            "Observa\xe7\xf5"
                            "es\r\n"));
        QVERIFY(conteudo(r.ficheiros.at(0)).startsWith("FIL"));
        // With no document chosen, no delivery is requested and nothing is opened.
        QVERIFY(r.pedidoEntrega.vazio());
        QVERIFY(e.entregador.abertos.isEmpty());
        QCOMPARE(e.interaccao.mensagens.size(), 1);
        QCOMPARE(e.interaccao.mensagens.first().texto,
                 QStringLiteral("Não foram selecionados documentos para exportar !"));
    }

    // A second run in the same second would write files of the same names: it is refused and
    // the first run's files and marks stay.
    void segundaExportacaoNoMesmoSegundo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("3 Urbanos") << 3;
        QTest::newRow("5 TAS") << 5;
    }

    void segundaExportacaoNoMesmoSegundo()
    {
        QFETCH(int, tipo);
        BaseUrbanos base;
        base.escreveDefinicoes(tipo, {});
        QStringList ficheiros;
        {
            Execucao e(base, tipo);
            e.execucao.setSemEntrega(true);
            ficheiros = e.exporta().ficheiros;
            QCOMPARE(ficheiros.size(), tipo == 3 ? 3 : 1);
        }
        // The contents before the second run, kept to prove that the second run changes none of
        // them.
        QList<QByteArray> antes;
        for (const QString &f : std::as_const(ficheiros))
            antes.append(conteudo(f));
        // Deleting VD/1/4's CLDOCGC row clears its mark, so the second run has a document with
        // article lines to write again.
        base.executa({QStringLiteral("DELETE FROM CLDOCGC WHERE TIPODOC = 'VD'")});
        Execucao e(base, tipo);
        e.execucao.setSemEntrega(true);
        const ResultadoExportacao r = e.exporta();
        // Same clock, same second, same names: the run stops with a message saying the file
        // already exists.
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Interrompida);
        QVERIFY2(e.interaccao.mensagens.last().texto.contains(QStringLiteral("já existe")),
                 qPrintable(e.interaccao.mensagens.last().texto));
        for (qsizetype i = 0; i < ficheiros.size(); ++i)
            QCOMPARE(conteudo(ficheiros.at(i)), antes.at(i));
        // No extra file appears, not even a hidden one.
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files | QDir::Hidden).size(), ficheiros.size());
        // Three marks remain: FT/1/1, GR/1/2 and GT/1/5. VD/1/4 lost its row and was not marked
        // again.
        QCOMPARE(marcas(base, QStringLiteral("CL07")).size(), 3);
    }

    // Urbanos: the three files over SFTP to a real OpenSSH server, then the control file
    // opened; a server whose key is not known is refused and told, files and marks stay.
    void entregaSftp_data()
    {
        QTest::addColumn<bool>("chaveConhecida");
        QTest::newRow("known host key") << true;
        QTest::newRow("unknown host key") << false;
    }

    void entregaSftp()
    {
        QFETCH(bool, chaveConhecida);
        // Skips rather than fails where OpenSSH is missing.
        if (!ServidorSsh::disponivel())
            QSKIP("OpenSSH is not installed (Debian packages openssh-server, openssh-client)");
        ServidorSsh servidor;
        const QString falha = servidor.inicia();
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        BaseUrbanos base;
        DadosSFTP sftp;
        sftp.Servidor = QStringLiteral("127.0.0.1");
        sftp.Porta = QString::number(servidor.porta());
        sftp.Utilizador = servidor.utilizador();
        sftp.Directoria = servidor.pastaRemota();
        sftp.ChavePrivada = servidor.chaveCliente();
        // Writes the SFTP settings into the same file the exporter reads.
        QVERIFY(GravaSFTP(sftp, base.configuracao()));
        // Only the known-key row records the server's host key, in the known-hosts file derived
        // from the settings path. The other row leaves the key unknown.
        if (chaveConhecida)
            KnownHosts(KnownHosts::caminhoPara(base.configuracao(), {}))
                .aceita(QStringLiteral("127.0.0.1"), servidor.porta(),
                        ChaveServidor::deTexto(servidor.chaveHost()));

        Execucao e(base, 3);
        // There is no setSemEntrega here, so the run delivers after writing.
        const ResultadoExportacao r = e.exporta();
        QCOMPARE(r.pedidoEntrega.modo, PedidoEntrega::Modo::SFTP);
        // The delivery asks for exactly the written files, in the same order.
        QCOMPARE(r.pedidoEntrega.ficheiros, r.ficheiros);
        const QDir remota(servidor.pastaRemota());
        if (chaveConhecida) {
            QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
            // Each uploaded file matches its local copy byte for byte under the same name.
            for (const QString &caminho : r.ficheiros)
                QCOMPARE(conteudo(remota.filePath(QFileInfo(caminho).fileName())),
                         conteudo(caminho));
        } else {
            // An unknown host key gives ComFalhas rather than Interrompida: the export finished,
            // only the delivery failed, and nothing reached the remote folder.
            QCOMPARE(r.fim, ResultadoExportacao::Fim::ComFalhas);
            QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Falhou);
            QVERIFY(remota.entryList(QDir::Files).isEmpty());
            QVERIFY(
                e.interaccao.mensagens.last().texto.contains(QStringLiteral("não é conhecida")));
            QCOMPARE(e.interaccao.mensagens.last().icone, Interaccao::Icone::Critico);
        }
        // The control file is opened whatever the upload did; files and marks stay.
        QCOMPARE(e.entregador.abertos, QStringList{QDir(base.saida()).filePath(Controlo)});
        QCOMPARE(QDir(base.saida()).entryList(QDir::Files).size(), 3);
        // Four marks: the three written documents plus GT/1/5, whether or not the upload went
        // through.
        QCOMPARE(marcas(base, QStringLiteral("CL07")).size(), 4);
    }

    // TAS: the control file mailed to a real SMTP sink with the subject of the settings and the
    // system's body, then opened; a refused recipient is told with the system's text.
    void entregaEmail_data()
    {
        QTest::addColumn<QString>("para");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("accepted") << "tas@exemplo.pt"
                                  << "Email enviado com sucesso !";
        QTest::newRow("refused")
            << "recusado@exemplo.pt"
            << "O envio por email falhou: Não foi possivel enviar o email: O servidor SMTP não "
               "aceitou a mensagem: ";
    }

    void entregaEmail()
    {
        QFETCH(QString, para);
        QFETCH(QString, mensagem);
        if (!ServidorSmtp::disponivel())
            QSKIP(
                "aiosmtpd is not installed for /usr/bin/python3 (Debian package python3-aiosmtpd)");
        ServidorSmtp servidor;
        const QString falha = servidor.inicia();
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        BaseUrbanos base;
        base.escreveDefinicoes(5, {});
        DadosSMTP smtp;
        // Host and port go into one field as host:port.
        smtp.Servidor = QStringLiteral("127.0.0.1:%1").arg(servidor.porta());
        smtp.DeNome = QStringLiteral("Auto Peças Tejo");
        smtp.DeEmail = QStringLiteral("expedicao@exemplo.pt");
        smtp.Para = para;
        smtp.Assunto = QStringLiteral("Documentos expedidos");
        QVERIFY(GravaSMTP(smtp, base.configuracao()));

        Execucao e(base, 5);
        const ResultadoExportacao r = e.exporta();
        const QString controlo = QDir(base.saida()).filePath(Controlo);
        QCOMPARE(r.ficheiros, QStringList{controlo});
        // A refusal is told once: the system's words, the server's, and the file.
        QVERIFY2(e.interaccao.mensagens.last().texto.startsWith(mensagem),
                 qPrintable(e.interaccao.mensagens.last().texto));
        QCOMPARE(e.entregador.abertos, QStringList{controlo});
        // For the refused recipient, the message names the unsent file with native separators, and
        // the sink receives nothing.
        if (para.startsWith(QLatin1String("recusado"))) {
            QVERIFY2(e.interaccao.mensagens.last().texto.contains(
                         u"Não foi enviado o ficheiro " + QDir::toNativeSeparators(controlo)),
                     qPrintable(e.interaccao.mensagens.last().texto));
            // Counts the messages that mention email, showing the refusal is told only once.
            int sobreOEmail = 0;
            for (const InteraccaoGravada::Mensagem &m : std::as_const(e.interaccao.mensagens))
                sobreOEmail += m.texto.contains(QStringLiteral("email")) ? 1 : 0;
            QCOMPARE(sobreOEmail, 1);
            QCOMPARE(r.entrega.estado, ResultadoEntrega::Estado::Falhou);
            QCOMPARE(e.interaccao.mensagens.last().icone, Interaccao::Icone::Critico);
            QCOMPARE(servidor.mensagens(), 0);
            return;
        }
        // When accepted, the sink holds one message with the sender, the subject from the
        // settings, the fixed body and the control file attached under its own name.
        QCOMPARE(r.fim, ResultadoExportacao::Fim::Concluida);
        QCOMPARE(e.interaccao.mensagens.last().icone, Interaccao::Icone::Informacao);
        QCOMPARE(servidor.mensagens(), 1);
        const QJsonObject m = servidor.mensagem(1);
        QCOMPARE(m.value(QStringLiteral("mailfrom")).toString(),
                 QStringLiteral("expedicao@exemplo.pt"));
        QCOMPARE(m.value(QStringLiteral("assunto")).toString(),
                 QStringLiteral("Documentos expedidos"));
        QCOMPARE(m.value(QStringLiteral("corpo")).toString(),
                 QStringLiteral("Junto enviamos o ficheiro"));
        const QJsonArray anexos = m.value(QStringLiteral("anexos")).toArray();
        QCOMPARE(anexos.size(), 1);
        QCOMPARE(anexos.at(0).toObject().value(QStringLiteral("nome")).toString(), Controlo);
        // The attachment's base64 data decodes to the control file's exact bytes.
        QCOMPARE(QByteArray::fromBase64(
                     anexos.at(0).toObject().value(QStringLiteral("dados")).toString().toLatin1()),
                 conteudo(controlo));
    }
};

QTEST_MAIN(TstUrbanos)
#include "tst_urbanos.moc"
