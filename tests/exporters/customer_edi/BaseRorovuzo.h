#pragma once

#include "BaseErp.h"

#include <QString>
#include <QStringList>

namespace qrx::testes {

// A real SQLite file with the ERP schema and a handful of parts invoices: filled with plain Qt
// SQL, read by the exporters through CDataAccess. Document FT 2 has a null remark (its header
// cannot be written), FT 5 is cancelled (nvias -1), NX is a type with NATCONTA 0.
class BaseRorovuzo : public BaseErp {
public:
    BaseRorovuzo() : BaseErp(dados()) {}

    static QStringList dados()
    {
        return {
            QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Empresa de Teste', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('FT', 'Factura', 4, 2, 2, 1, 1)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('NC', 'Nota de crédito', 4, 2, 2, 1, 2)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('NX', 'Nota sem conta', 4, 2, 2, 0, 1)"),
            QStringLiteral("INSERT INTO TpDoc VALUES ('GR', 'Guia de remessa', 4, 1, 2, 1, 1)"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME) VALUES ('C1', 'Oficina Um')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME) VALUES ('C2', 'Loja Dois')"),
            QStringLiteral("INSERT INTO CLCLIE VALUES ('C1', '12345', '900', '7', '3', NULL)"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('A1', 'Óleo Motor 5W30')"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('A2', "
                           "'Aditivo de combustível para motores diesel de alta pressão 1L')"),
            QStringLiteral("INSERT INTO ARTIGOS (CODIGO, NOME) VALUES ('A3', 'Filtro')"),
            QStringLiteral("INSERT INTO CLART (CODIGO, CL01, CL02, CL05) VALUES ('A1', '55', 'REF-A1', '750')"),
            QStringLiteral("INSERT INTO CLART (CODIGO, CL01, CL02, CL05) VALUES ('A2', 'X', NULL, '0')"),
            // FT 1: header and line discounts, a long remark, lines out of order, a text line
            // and a returned line.
            cabecalho(QStringLiteral("'FT', 1, '2024-03-05 00:00:00', 'C1', 1, 1, 5, 2.5, 1.25, 100, 10, "
                                     "90, 6.25, 20.7, '") + QStringLiteral("Observações ") + QString(73, u'R')
                      + QStringLiteral("', '2024-04-04 00:00:00', '2024-03-06 10:00:00', "
                                       "'1900-01-01 14:30:15', 'Armazém Norte', 'ENC-77'")),
            linha(QStringLiteral("'FT', 1, 5, 1, 'A3', 1, 4, 0, 3.8, 0")),
            linha(QStringLiteral("'FT', 1, 1, 1, 'A1', 2, 12.5, 10, 21.38, 23")),
            linha(QStringLiteral("'FT', 1, 2, 2, '', 0, 0, 0, 0, 0")),
            linha(QStringLiteral("'FT', 1, 4, 3, 'A1', 1, 12.5, 0, -11.88, 23")),
            linha(QStringLiteral("'FT', 1, 3, 1, 'A2', 3, 0.5, 0, 1.43, 23")),
            // FT 2: the remark is null, so the header cannot be written.
            cabecalho(QStringLiteral("'FT', 2, '2024-03-06 00:00:00', 'C1', 1, 1, 0, 0, 0, 10, 0, "
                                     "10, 0, 2.3, NULL, NULL, NULL, NULL, 'Loja', 'ENC-78'")),
            linha(QStringLiteral("'FT', 2, 1, 1, 'A1', 1, 10, 0, 10, 23")),
            // FT 3: a plain invoice of the following batch.
            cabecalho(QStringLiteral("'FT', 3, '2024-03-08 00:00:00', 'C1', 1, 1, 0, 0, 0, 8, 0, "
                                     "8, 0, 1.84, '', NULL, NULL, NULL, '', ''")),
            linha(QStringLiteral("'FT', 3, 1, 1, 'A3', 2, 4, 0, 8, 23")),
            // FT 5: cancelled.
            cabecalho(QStringLiteral("'FT', 5, '2024-03-09 00:00:00', 'C1', -1, 1, 0, 0, 0, 8, 0, "
                                     "8, 0, 1.84, '', NULL, NULL, NULL, '', ''")),
            linha(QStringLiteral("'FT', 5, 1, 1, 'A3', 2, 4, 0, 8, 23")),
            // NC 1: a credit note of a customer without extra fields, no discounts.
            cabecalho(QStringLiteral("'NC', 1, '2024-03-07 00:00:00', 'C2', 1, 2, 0, 0, 0, 40, 0, "
                                     "40, 0, 9.2, '', NULL, NULL, NULL, '', ''")),
            linha(QStringLiteral("'NC', 1, 1, 1, 'A1', 4, 10, 0, 40, 23")),
        };
    }

    // TPDOC, NNUMDOC, DATA, TERCEIRO, NVIAS, SINALCT, DESCCAB, DESCABVL, DESCLIN, TOTMERC,
    // TOTADIAM, BASE1, BASE2, TOTIVA1, OBSERV, DTVENC, DTCARGA, hora, LOCALDSG, VNUMDOC;
    // series 1, year 2024, sales of goods.
    static QString cabecalho(const QString &valores)
    {
        return QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, DATA, TERCEIRO, NVIAS, SINALCT, "
                              "DESCCAB, DESCABVL, DESCLIN, TOTMERC, TOTADIAM, BASE1, BASE2, TOTIVA1, "
                              "OBSERV, DTVENC, DTCARGA, hora, LOCALDSG, VNUMDOC, "
                              "SERIE, ANO, TPTERC, AREAG, TPOPER, NATCONTA, MOEDA) VALUES (")
            + valores + QStringLiteral(", 1, 2024, 2, 4, 2, 1, 'EUR')");
    }

    // TPDOCUM, NNUMDOC, NUMLINHA, TPLINHA, ARTIGO, QUANT, PRUNIT, TXDESC, VALOR, IVA.
    static QString linha(const QString &valores)
    {
        return QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, NUMLINHA, TPLINHA, ARTIGO, "
                              "QUANT, PRUNIT, TXDESC, VALOR, IVA, SERIE, ANO) VALUES (")
            + valores + QStringLiteral(", 1, 2024)");
    }
};

} // namespace qrx::testes
