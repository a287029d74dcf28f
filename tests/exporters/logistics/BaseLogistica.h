#pragma once

#include "BaseErp.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qrx::testes {

// What both logistics fixtures share: a document header, its lines, serial numbers, and a
// settings file with one partner section whose keys a test may change.
class BaseLogistica : public BaseErp {
public:
    using BaseErp::BaseErp;

    // resto: EXPEDIR, ONDEENTR, OBSERV, MBORI, DOCORI, MODOPGT, PROCESSO as SQL.
    static QString documento(const QString &tipo, int numero, const QString &data,
                             const QString &terceiro, const QString &resto, int serie = 1,
                             int vias = 1)
    {
        return QStringLiteral(
                   "INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO, TPTERC, "
                   "AREAG,"
                   " TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA, EXPEDIR, ONDEENTR, OBSERV, MBORI, "
                   "DOCORI,"
                   " MODOPGT, PROCESSO) VALUES ('%1', %2, %3, 2024, '%4', '%5', 2, 4, 2, 1, 1, %6,"
                   " 'EUR', %7)")
            .arg(tipo)
            .arg(numero)
            .arg(serie)
            .arg(data, terceiro)
            .arg(vias)
            .arg(resto);
    }

    static QString tercvdi(const QString &tipo, int numero, const QString &nome,
                           const QString &resto)
    {
        return QStringLiteral("INSERT INTO TERCVDI VALUES (2024, '%1', %2, 1, %3, %4)")
            .arg(tipo)
            .arg(numero)
            .arg(nome, resto);
    }

    // quantidade and valor as SQL (a text where a number belongs shows a value that cannot be
    // written).
    static QString linha(const QString &tipo, int numero, int numLinha, int tipoLinha,
                         const QString &artigo, const QString &quantidade,
                         const QString &resto = QStringLiteral("NULL, 0, '', 0"))
    {
        return QStringLiteral(
                   "INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, ARTIGO,"
                   " QTDORIG, DESCR, VALORO, ORDOC, MOVSTC) VALUES ('%1', %2, 1, 2024, %3, %4, "
                   "'%5', %6,"
                   " %7)")
            .arg(tipo)
            .arg(numero)
            .arg(numLinha)
            .arg(tipoLinha)
            .arg(artigo, quantidade, resto);
    }

    static QString numeroSerie(const QString &tipo, int numero, int numLinha, const QString &serie)
    {
        return QStringLiteral("INSERT INTO NSERMOVS VALUES ('%1', %2, 1, 2024, %3, '%4')")
            .arg(tipo)
            .arg(numero)
            .arg(numLinha)
            .arg(serie);
    }

    // The settings file of the export type: section `seccao` with `chaves`, each "Chave=valor"
    // of `alteracoes` replacing or adding a key, then `extra` (other sections) as it stands.
    void escreveDefinicoes(int tipo, const QString &seccao, QStringList chaves,
                           const QStringList &alteracoes, const QByteArray &extra = QByteArray(),
                           const QString &directoria = QString()) const
    {
        for (const QString &alteracao : alteracoes) {
            const QString chave = alteracao.section(u'=', 0, 0) + u'=';
            bool trocada = false;
            for (QString &linha : chaves) {
                if (linha.startsWith(chave)) {
                    linha = alteracao;
                    trocada = true;
                }
            }
            if (!trocada)
                chaves.append(alteracao);
        }
        escreveConfiguracao(tipo, directoria);
        QFile f(configuracao());
        if (!f.open(QIODevice::Append))
            throw std::runtime_error("settings file");
        // The settings file is Windows-1252 ("Campo Livre Nº").
        QByteArray texto = QByteArray("\r\n[") + seccao.toLatin1() + "]\r\n";
        for (const QString &linha : std::as_const(chaves))
            texto += linha.toLatin1() + "\r\n";
        f.write(texto + extra);
    }
};

// A small ERP for the ProAlliance stock files, day 11 March 2024 (settings: shipments GR/1 sent
// by PAL, warehouse transfers TA/1, payment mode CPD):
//   GR 1/1  new: a line of 3, a line of 2 with two serial numbers, a text line; remarks over
//           140 characters with ";", CR LF and a tab; a ";" in the name; payment mode "cpd"
//   GR 2/1  numbered before (999): a Spanish customer, a delivery address with a ";" in the
//           street, another payment mode; a quantity of 12.5
//   GR 3/1  new, without article lines (a text line only)
//   TA 4/1  warehouse transfer to the northern warehouse: one line that moves stock, one
//           that does not
//   GR 8/1  at 23:59:59 of the day;  GR 7/1 at midnight of the next day (not listed)
//   GR 9/1  a quantity that is no number: cannot be written
//   GR 5/1  another shipping method;  GR 6/1 cancelled;  GR 10/2 another series (not listed)
// The register holds GR 2 with 999 and an invoice with 50: the next GR is 1000, the first TA 1.
class BaseProAlliance : public BaseLogistica {
public:
    BaseProAlliance() : BaseLogistica(dados()) { escreveDefinicoes({}); }

    static QStringList dados()
    {
        const QString dia = QStringLiteral("2024-03-11 10:00:00");
        const QString observacoes = QStringLiteral(
            "'  Entregar de manhã; cais 3' || char(13) || char(10) || 'Contactar o Sr. Silva'"
            " || char(9) || 'antes da entrega. Mercadoria frágil, manusear com cuidado; não"
            " empilhar mais de duas paletes. Material para a campanha de Primavera.'");
        const auto simples = [](const QString &expedir) {
            return QStringLiteral("'%1', NULL, NULL, 10, 12.3, 'CPD', NULL").arg(expedir);
        };
        return {
            QStringLiteral(
                "INSERT INTO EMPRESA VALUES (1, 'Empresa de Teste', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, PAIS, TELEF, NCONTRIB) VALUES"
                           " ('C1', 'Oficina Silva', 'PT', '211234567', '501234567')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, PAIS, TELEF, NCONTRIB) VALUES"
                           " ('C2', 'Taller García', 'ES', '+34911234567000', 'ESB12345678901')"),
            QStringLiteral(
                "INSERT INTO ARMAZENS VALUES ('A2', 'Armazém Norte', 'Zona Industrial, Lote 4',"
                " '4470-000', 'Maia', '229876543')"),
            QStringLiteral("INSERT INTO MORADAS (TPTERC, TERCEIRO, CDMORADA, DESCR, MORADA, "
                           "\"LOCAL\", CDPOSTAL,"
                           " \"PAÍS\", TELEF) VALUES (2, 'C2', 'M1', 'Almacén Madrid', 'Calle "
                           "Mayor; 10', 'Madrid',"
                           " '28013', 'ES', '910000000')"),
            documento(
                QStringLiteral("GR"), 1, dia, QStringLiteral("C1"),
                QStringLiteral("'PAL', NULL, %1, 100.37, 123.45, 'cpd', NULL").arg(observacoes)),
            tercvdi(QStringLiteral("GR"), 1, QStringLiteral("'Oficina Silva; Lda'"),
                    QStringLiteral("'Rua da Prata, 10', '1000-001', 'Lisboa'")),
            linha(QStringLiteral("GR"), 1, 1, 1, QStringLiteral("A1"), QStringLiteral("3")),
            linha(QStringLiteral("GR"), 1, 2, 1, QStringLiteral("A2"), QStringLiteral("2")),
            linha(QStringLiteral("GR"), 1, 3, 2, QString(), QStringLiteral("0")),
            numeroSerie(QStringLiteral("GR"), 1, 2, QStringLiteral("S-002")),
            numeroSerie(QStringLiteral("GR"), 1, 2, QStringLiteral("S-001")),
            documento(QStringLiteral("GR"), 2, dia, QStringLiteral("C2"),
                      QStringLiteral("'PAL', 'M1', 'Urgente', 60, 50, 'TRF', '999'")),
            tercvdi(QStringLiteral("GR"), 2, QStringLiteral("'Taller García SL'"),
                    QStringLiteral("'Gran Vía 1', '28001', 'Madrid'")),
            linha(QStringLiteral("GR"), 2, 1, 1, QStringLiteral("A3"), QStringLiteral("12.5")),
            documento(QStringLiteral("GR"), 3, dia, QStringLiteral("C1"),
                      simples(QStringLiteral("PAL"))),
            tercvdi(QStringLiteral("GR"), 3, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("'Rua da Prata, 10', '1000-001', 'Lisboa'")),
            linha(QStringLiteral("GR"), 3, 1, 2, QString(), QStringLiteral("0")),
            documento(QStringLiteral("TA"), 4, dia, QStringLiteral("A2"),
                      QStringLiteral("NULL, NULL, 'Reposição', 0, 0, NULL, NULL")),
            linha(QStringLiteral("TA"), 4, 1, 1, QStringLiteral("A1"), QStringLiteral("5"),
                  QStringLiteral("NULL, 0, '', 1")),
            linha(QStringLiteral("TA"), 4, 2, 1, QStringLiteral("A2"), QStringLiteral("1"),
                  QStringLiteral("NULL, 0, '', 0")),
            documento(QStringLiteral("GR"), 5, dia, QStringLiteral("C1"),
                      simples(QStringLiteral("OUT"))),
            tercvdi(QStringLiteral("GR"), 5, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("NULL, NULL, NULL")),
            documento(QStringLiteral("GR"), 6, dia, QStringLiteral("C1"),
                      simples(QStringLiteral("PAL")), 1, -1),
            tercvdi(QStringLiteral("GR"), 6, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("NULL, NULL, NULL")),
            documento(QStringLiteral("GR"), 7, QStringLiteral("2024-03-12 00:00:00"),
                      QStringLiteral("C1"), simples(QStringLiteral("PAL"))),
            tercvdi(QStringLiteral("GR"), 7, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("NULL, NULL, NULL")),
            documento(QStringLiteral("GR"), 8, QStringLiteral("2024-03-11 23:59:59"),
                      QStringLiteral("C1"), simples(QStringLiteral("PAL"))),
            tercvdi(QStringLiteral("GR"), 8, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("'Rua da Prata, 10', '1000-001', 'Lisboa'")),
            linha(QStringLiteral("GR"), 8, 1, 1, QStringLiteral("A1"), QStringLiteral("1")),
            documento(QStringLiteral("GR"), 9, dia, QStringLiteral("C1"),
                      simples(QStringLiteral("PAL"))),
            tercvdi(QStringLiteral("GR"), 9, QStringLiteral("'Oficina Silva, Lda'"),
                    QStringLiteral("'Rua da Prata, 10', '1000-001', 'Lisboa'")),
            linha(QStringLiteral("GR"), 9, 1, 1, QStringLiteral("A1"), QStringLiteral("1")),
            linha(QStringLiteral("GR"), 9, 2, 1, QStringLiteral("A2"), QStringLiteral("'duas'")),
            documento(QStringLiteral("GR"), 10, dia, QStringLiteral("C1"),
                      simples(QStringLiteral("PAL")), 2),
            QStringLiteral("INSERT INTO TERCVDI VALUES (2024, 'GR', 10, 2, 'Oficina Silva, Lda', "
                           "NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO qrx_TorresTirCodigo VALUES ('GR', 2, 1, 2024, 999)"),
            QStringLiteral("INSERT INTO qrx_TorresTirCodigo VALUES ('FT', 5, 1, 2024, 50)"),
        };
    }

    static QStringList chaves()
    {
        return {QStringLiteral("Remessa=GR"),
                QStringLiteral("Serie Remessa=1"),
                QStringLiteral("Expedicao=PAL"),
                QStringLiteral("Transferencia Armazem=TA"),
                QStringLiteral("Serie Transferencia Armazem=1"),
                QStringLiteral("Delegacao de origem=01"),
                QStringLiteral("CodigoPostalLocalExpedicao=2670"),
                QStringLiteral("ModoPagamento=CPD")};
    }

    void escreveDefinicoes(const QStringList &alteracoes, const QByteArray &extra = QByteArray(),
                           const QString &directoria = QString()) const
    {
        BaseLogistica::escreveDefinicoes(4, QStringLiteral("ProAlliance"), chaves(), alteracoes,
                                         extra, directoria);
    }
};

// A small ERP for the Urbanos and TAS files, day 11 March 2024 (settings: FT, VD, GR, GT of
// series 1 sent by URB; mark in CL07; company APTEJO):
//   FT 1/1  a sold-to name of 130 characters; lines of 12.5 (article with two bar codes) and 2
//           (article without one) and a text line; remarks with ";" and a line break
//   GR 2/1  delivery note (no value): a delivery address with a street, in the postal table
//   FT 3/1  made from a delivery note (not listed)
//   VD 4/1  cash sale to a customer without street or postal code on the document
//   GT 5/1  sent on 10 March (listed only with documents already sent)
//   FT 6/1  without article lines (listed; writes nothing, is not marked)
//   FT 7/1  another shipping method;  FT 8/1 at midnight of the next day (not listed)
class BaseUrbanos : public BaseLogistica {
public:
    BaseUrbanos() : BaseLogistica(dados()) { escreveDefinicoes(3, {}); }

    static QStringList dados()
    {
        const QString dia = QStringLiteral("2024-03-11 10:00:00");
        const QString nomeLongo =
            QStringLiteral("'Auto Lisboa - Comércio de Peças e Acessórios para Automóveis,"
                           " Lda - Filial da Baixa - Departamento de Compras e Logística"
                           " Central XX'");
        const auto simples = [](const QString &expedir) {
            return QStringLiteral("'%1', NULL, NULL, 10, 10, NULL, NULL").arg(expedir);
        };
        const auto morada = QStringLiteral("'Rua Augusta, 1', '1000-001', 'Lisboa'");
        return {
            QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'APTEJO', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO PAISES VALUES ('PT', 'Portugal', 'PT')"),
            QStringLiteral("INSERT INTO PAISES VALUES ('ES', 'Espanha', 'ES')"),
            QStringLiteral("INSERT INTO CODPOST VALUES ('1000-001', 'LISBOA')"),
            QStringLiteral("INSERT INTO CODPOST VALUES ('4000-020', 'PORTO')"),
            QStringLiteral(
                "INSERT INTO CLIENTES (CODIGO, NOME, PAIS, NCONTRIB, TELEF, FAX, TELEX) VALUES"
                " ('U1', 'Auto Lisboa', 'PT', '501234567', '213334444', '213334445', '912345678')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, PAIS, NCONTRIB, TELEF) VALUES"
                           " ('U2', 'Garage Madrid', 'ES', 'ESB1234567', '910000001')"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PESO, VOLUME) VALUES ('A1', "
                           "'Pastilhas', 0.25, 0.002)"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME, PESO, VOLUME) VALUES ('A2', "
                           "'Filtro', 1.1, 0.0012)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('5601234000023', 'A1', 3)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('5601234000016', 'A1', 3)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('INTERNO-A2', 'A2', 1)"),
            QStringLiteral("INSERT INTO MORADAS (TPTERC, TERCEIRO, CDMORADA, DESCR, MORADA, "
                           "\"LOCAL\", CDPOSTAL,"
                           " \"PAÍS\", TELEF, FAX, TELEX) VALUES (2, 'U1', 'E1', 'Armazém Porto', "
                           "'Rua do Norte, 5',"
                           " 'Porto', '4000-020', 'PT', '220000001', '220000002', '930000003')"),
            documento(QStringLiteral("FT"), 1, dia, QStringLiteral("U1"),
                      QStringLiteral(
                          "'URB', NULL, 'Entregar; até' || char(13) || char(10) || 'às 12h', 150.5,"
                          " 150.5, NULL, NULL")),
            tercvdi(QStringLiteral("FT"), 1, nomeLongo, morada),
            linha(QStringLiteral("FT"), 1, 1, 1, QStringLiteral("A1"), QStringLiteral("12.5"),
                  QStringLiteral("'Pastilhas de travão', 100, '', 0")),
            linha(QStringLiteral("FT"), 1, 2, 1, QStringLiteral("A2"), QStringLiteral("2"),
                  QStringLiteral("'Filtro de óleo', 50.5, '', 0")),
            linha(QStringLiteral("FT"), 1, 3, 2, QString(), QStringLiteral("0"),
                  QStringLiteral("'Oferta de portes', 0, '', 0")),
            documento(QStringLiteral("GR"), 2, dia, QStringLiteral("U1"),
                      QStringLiteral("'URB', 'E1', NULL, 80, 80, NULL, NULL")),
            tercvdi(QStringLiteral("GR"), 2, QStringLiteral("'Auto Lisboa'"), morada),
            linha(QStringLiteral("GR"), 2, 1, 1, QStringLiteral("A2"), QStringLiteral("3"),
                  QStringLiteral("'Filtro de óleo', 0, '', 0")),
            documento(QStringLiteral("FT"), 3, dia, QStringLiteral("U1"),
                      simples(QStringLiteral("URB"))),
            tercvdi(QStringLiteral("FT"), 3, QStringLiteral("'Auto Lisboa'"), morada),
            linha(QStringLiteral("FT"), 3, 1, 1, QStringLiteral("A2"), QStringLiteral("3"),
                  QStringLiteral("'Filtro de óleo', 30, 'GR', 0")),
            documento(QStringLiteral("VD"), 4, dia, QStringLiteral("U2"),
                      simples(QStringLiteral("URB"))),
            tercvdi(QStringLiteral("VD"), 4, QStringLiteral("'Garage Madrid'"),
                    QStringLiteral("NULL, NULL, 'Madrid'")),
            linha(QStringLiteral("VD"), 4, 1, 1, QStringLiteral("A1"), QStringLiteral("1"),
                  QStringLiteral("'Pastilhas de travão', 10, '', 0")),
            documento(QStringLiteral("GT"), 5, dia, QStringLiteral("U1"),
                      simples(QStringLiteral("URB"))),
            tercvdi(QStringLiteral("GT"), 5, QStringLiteral("'Auto Lisboa'"), morada),
            linha(QStringLiteral("GT"), 5, 1, 1, QStringLiteral("A1"), QStringLiteral("1"),
                  QStringLiteral("'Pastilhas de travão', 10, '', 0")),
            QStringLiteral("INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL07) VALUES (2024, "
                           "'GT', 1, 5, '10-03-2024')"),
            documento(QStringLiteral("FT"), 6, dia, QStringLiteral("U1"),
                      simples(QStringLiteral("URB"))),
            tercvdi(QStringLiteral("FT"), 6, QStringLiteral("'Auto Lisboa'"), morada),
            linha(QStringLiteral("FT"), 6, 1, 2, QString(), QStringLiteral("0"),
                  QStringLiteral("'Nota', 0, '', 0")),
            documento(QStringLiteral("FT"), 7, dia, QStringLiteral("U1"),
                      simples(QStringLiteral("TAS"))),
            tercvdi(QStringLiteral("FT"), 7, QStringLiteral("'Auto Lisboa'"), morada),
            documento(QStringLiteral("FT"), 8, QStringLiteral("2024-03-12 00:00:00"),
                      QStringLiteral("U1"), simples(QStringLiteral("URB"))),
            tercvdi(QStringLiteral("FT"), 8, QStringLiteral("'Auto Lisboa'"), morada),
        };
    }

    static QStringList chaves()
    {
        return {QStringLiteral("Fatura=FT"),
                QStringLiteral("Serie Fatura=1"),
                QStringLiteral("VendaDinheiro=VD"),
                QStringLiteral("Serie VendaDinheiro=1"),
                QStringLiteral("Guia Remessa=GR"),
                QStringLiteral("Serie Guia Remessa=1"),
                QStringLiteral("Guia Transporte=GT"),
                QStringLiteral("Serie Guia Transporte=1"),
                QStringLiteral("Expedicao=URB"),
                QStringLiteral("Unidade Peso=KG"),
                QStringLiteral("Unidade Volume=LT"),
                QStringLiteral("Campo Livre Nº=7"),
                QStringLiteral("Nome da Empresa=APTEJO")};
    }

    void escreveDefinicoes(int tipo, const QStringList &alteracoes,
                           const QByteArray &extra = QByteArray(),
                           const QString &directoria = QString()) const
    {
        BaseLogistica::escreveDefinicoes(tipo, QStringLiteral("Urbanos"), chaves(), alteracoes,
                                         extra, directoria);
    }
};

} // namespace qrx::testes
