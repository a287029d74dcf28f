/*
 * Builds the test database for the customer EDI exporter. The constructor passes the statement
 * list of dados() to BaseErp and then calls escreveConfiguracao(0). The static helpers cabecalho
 * and linha turn a document key plus a raw list of SQL values into INSERT statements for DOCGCCAB
 * and DOCGCLIN. dados() uses them to lay out each document after the lookup rows it refers to.
 * Tests that need more documents call the same helpers and pass the extra statements to executa,
 * as the 1200-line invoice FT 81 does.
 */
#pragma once

#include "BaseErp.h"

#include <QString>
#include <QStringList>

namespace qrx::testes {

// A real SQLite file with the ERP schema and a few invoice documents of every kind, filled with
// plain Qt SQL and read by the exporter through CDataAccess, plus a settings file beside it.
//   FT 77/1/2024  invoice: free goods, halves to round, a line without measure values, a text
//                 line and a line without price (both left out), origin a delivery note
//   NC 12/1/2024  credit note: customer without extra fields and with a long name, brackets 2 and 4
//   GR 5/1/2024   delivery note (despatch), origin an invoice
//   ER 3/1/2024   type that fits no class
//   FT 78/2/2024 and FT 78/1/2023  same kind and number in other series and years
//   FT 79/1/2024  cancelled (nvias -1);  FT 80/1/2024  text lines only
//   FX            a type with NATCONTA 0
class BaseEDI : public BaseErp {
public:
    // escreveConfiguracao runs only after BaseErp has been built from the full list of dados(), so
    // the settings file is written against a filled database.
    BaseEDI() : BaseErp(dados()) { escreveConfiguracao(0); }

    // Every header gets the same TPTERC 2, AREAG 4, TPOPER 2, NATCONTA 1, SINALCT 1 and MOEDA
    // 'EUR'. resto is pasted into the SQL as it stands. It must hold the 17 values TERCEIRO to
    // TOTIVA4, in order, with each text value carrying its own quotes. Only tipo and data get
    // their quotes from the template.
    static QString cabecalho(const QString &tipo, int numero, int serie, int ano, const QString &data,
                             const QString &resto)
    {
        // The last call fills %5 and %6 in one pass, so a percent sign inside data or resto is
        // never read as a placeholder.
        return QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TPTERC,"
                              " AREAG, TPOPER, NATCONTA, SINALCT, MOEDA, TERCEIRO, NVIAS, VNUMDOC, RGIVA, PRAZOPGT,"
                              " DTVENC, DTCARGA, TOTDOC, TOTMERC, BASE1, BASE2, BASE3, BASE4, TOTIVA1,"
                              " TOTIVA2, TOTIVA3, TOTIVA4) VALUES ('%1', %2, %3, %4, '%5', 2, 4, 2, 1, 1,"
                              " 'EUR', %6)")
            .arg(tipo).arg(numero).arg(serie).arg(ano).arg(data, resto);
    }

    static QString linha(const QString &tipo, int numero, int serie, int ano, const QString &resto)
    {
        return QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA,"
                              " ARTIGO, UNIDADE, QUANT, PRUNIT, VALOR, IVA, ORDOC, ORNUM)"
                              " VALUES ('%1', %2, %3, %4, %5)")
            .arg(tipo).arg(numero).arg(serie).arg(ano).arg(resto);
    }

    // Lookup rows come before the documents. In each TpDoc row, the last two values are NATCONTA
    // and SINALCT, as the FX row with 0 shows. FT 1,1, NC 1,2, GR 2,1 and ER 2,2 are the pairs the
    // classification tests map to INV, NC, DES and no class. EC has a type row but no document. In
    // FT 77, TOTMERC 1011.325 is 1000.75 + 9.825 + 0.75, the lines with a value. GR 5 uses RGIVA
    // 'X' and PRAZOPGT '60', which have no row in RGIVA or REGRVCT.
    static QStringList dados()
    {
        // Header values: TERCEIRO, NVIAS, VNUMDOC, RGIVA, PRAZOPGT, DTVENC, DTCARGA, TOTDOC,
        // TOTMERC, BASE1-4, TOTIVA1-4. Line values: NUMLINHA, TPLINHA, ARTIGO, UNIDADE, QUANT,
        // PRUNIT, VALOR, IVA, ORDOC, ORNUM.
        return {
            QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Empresa de Teste', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('FT', 'Factura', 4, 2, 2, 1, 1)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('NC', 'Nota de crédito', 4, 2, 2, 1, 2)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('GR', 'Guia de remessa', 4, 2, 2, 2, 1)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('FX', 'Factura sem conta', 4, 2, 2, 0, 1)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('ER', 'Outro documento', 4, 2, 2, 2, 2)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('EC', 'Encomenda a fornecedor', 4, 1, 1, 1, 1)"),
            QStringLiteral("INSERT INTO RGIVA VALUES ('N', 'Normal', 6, 13, 23, 0)"),
            QStringLiteral("INSERT INTO REGRVCT VALUES ('30', '30 dias', '030')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, CODEDI) VALUES ('C001', "
                           "'Supermercados Ribeira, Lda', 'EDI-RIB-01')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, CODEDI) VALUES ('C002', "
                           "'Cooperativa Agrícola dos Produtores do Vale do Sousa, CRL', NULL)"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, CODEDI) VALUES ('C003', 'Mercearia Sá', 'E3')"),
            QStringLiteral("INSERT INTO CLCLIE (CODIGO, CL01, CL03) VALUES ('C001', '5609876000011', 'LOJA-03')"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('A1', 'Água mineral 1,5 L')"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('A2', "
                           "'Azeite virgem extra em garrafa de vidro escuro 0,75 L')"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('5601111111118', 'A1', 3)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('7801111111113', 'A1', 3)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('5602222222225', 'A2', 3)"),
            QStringLiteral("INSERT INTO CBARRAS VALUES ('5600000000017', 'A2', 1)"),
            // A3 has neither name nor bar code.

            cabecalho(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("2024-03-05 10:30:00"),
                      QStringLiteral("'C001', 1, 'ENC-4411', 'N', '30', '2024-04-04 00:00:00', "
                                     "'2024-03-05 00:00:00', 1076.65, 1011.325, 1000.75, 0, 10.575, 0, "
                                     "60.05, 0, 2.43, 0")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("1, 1, 'A1', 'UN', 10, 100.075, 1000.75, 6, 'GR', 500")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("2, 2, '', NULL, 0, 0, 0, 0, '', 0")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("3, 1, 'A3', 'KG', 2.5, 3.93, 9.825, 23, '', 0")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("4, 1, 'A2', 'UN', 3, 0.25, 0.75, 6, '', 0")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("5, 1, 'A1', 'UN', 2, 100.075, 0, 6, '', 0")),
            linha(QStringLiteral("FT"), 77, 1, 2024, QStringLiteral("6, 1, 'A1', 'UN', 1, 0, 0, 6, '', 0")),
            QStringLiteral("INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL01) VALUES (2024, 'FT', 1, 77, 12345)"),
            QStringLiteral("INSERT INTO VLMEDIDA VALUES ('FT', 77, 1, 2024, 1, 'L123', 'x', '12', '20241231')"),
            QStringLiteral("INSERT INTO VLMEDIDA VALUES ('FT', 77, 1, 2024, 3, 'LOTE-MUITO-COMPRIDO', NULL, '4', ' 311224 ')"),

            cabecalho(QStringLiteral("NC"), 12, 1, 2024, QStringLiteral("2024-03-06 00:00:00"),
                      QStringLiteral("'C002', 1, 'DEV-1', 'N', NULL, '2024-03-06 00:00:00', NULL, "
                                     "-61.5, -55, 0, 50, 0, 5, 0, -6.5, 0, 0")),
            linha(QStringLiteral("NC"), 12, 1, 2024, QStringLiteral("1, 1, 'A2', 'UN', -10, 5.5, -55, 13, '', 0")),

            cabecalho(QStringLiteral("GR"), 5, 1, 2024, QStringLiteral("2024-03-07 09:00:00"),
                      QStringLiteral("'C003', 1, 'ENC-9', 'X', '60', NULL, '2024-03-07 00:00:00', "
                                     "0, 0, 0, 0, 0, 0, 0, 0, 0, 0")),
            linha(QStringLiteral("GR"), 5, 1, 2024, QStringLiteral("1, 1, 'A1', 'UN', 4, 1, 4, 6, 'FT', 9")),

            cabecalho(QStringLiteral("ER"), 3, 1, 2024, QStringLiteral("2024-03-08 00:00:00"),
                      QStringLiteral("'C001', 1, 'ENC-3', 'N', '30', NULL, NULL, 10, 10, 10, 0, 0, 0, 0.6, 0, 0, 0")),
            linha(QStringLiteral("ER"), 3, 1, 2024, QStringLiteral("1, 1, 'A1', 'UN', 1, 10, 10, 6, '', 0")),

            cabecalho(QStringLiteral("FT"), 78, 2, 2024, QStringLiteral("2024-03-09 00:00:00"),
                      QStringLiteral("'C001', 1, 'S2', 'N', '30', NULL, NULL, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0")),
            linha(QStringLiteral("FT"), 78, 2, 2024, QStringLiteral("1, 1, 'A1', 'UN', 1, 1, 1, 6, '', 0")),
            cabecalho(QStringLiteral("FT"), 78, 1, 2023, QStringLiteral("2023-12-30 00:00:00"),
                      QStringLiteral("'C001', 1, 'S1-2023', 'N', '30', NULL, NULL, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0")),
            linha(QStringLiteral("FT"), 78, 1, 2023, QStringLiteral("1, 1, 'A2', 'UN', 2, 1, 2, 6, '', 0")),

            cabecalho(QStringLiteral("FT"), 79, 1, 2024, QStringLiteral("2024-03-10 00:00:00"),
                      QStringLiteral("'C002', -1, 'ANUL', 'N', '30', NULL, NULL, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0")),
            linha(QStringLiteral("FT"), 79, 1, 2024, QStringLiteral("1, 1, 'A1', 'UN', 1, 1, 1, 6, '', 0")),
            cabecalho(QStringLiteral("FT"), 80, 1, 2024, QStringLiteral("2024-03-31 23:59:59"),
                      QStringLiteral("'C003', 1, 'TXT', 'N', '30', NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0")),
            linha(QStringLiteral("FT"), 80, 1, 2024, QStringLiteral("1, 2, '', NULL, 0, 0, 0, 0, '', 0")),
            cabecalho(QStringLiteral("FX"), 1, 1, 2024, QStringLiteral("2024-03-05 00:00:00"),
                      QStringLiteral("'C001', 1, 'FX', 'N', '30', NULL, NULL, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0")),
        };
    }
};

} // namespace qrx::testes
