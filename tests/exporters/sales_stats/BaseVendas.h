#pragma once

#include "BaseErp.h"

#include <QString>
#include <QStringList>

namespace qrx::testes {

// A real SQLite file with the ERP schema and a few sales documents for the statistics extract
// of 2024-07-01 to 2025-06-30, plus a settings file of type 11 beside it.
//   FT 1/1/2024  2024-07-01 08:00  customer "7": A1 (every factor), a text line (left out),
//                A2 (CL07 empty), A3 (no CLART row); extra field CL01 "12,5"
//   NC 5/1/2025  2025-06-30 23:59:59, credit note, customer "12345": A1 again
//   left out: 2024-06-30 23:59:59 and 2025-07-01 00:00:00 (outside), cancelled, a purchase,
//             a document of no account
class BaseVendas : public BaseErp {
public:
    explicit BaseVendas(const QStringList &mais = {}) : BaseErp(dados() + mais)
    {
        escreveConfiguracao(11);
    }

    // Header values after the key and date: TERCEIRO, SINALCT, NVIAS, TPOPER, NATCONTA.
    static QString cabecalho(const QString &tipo, int numero, int ano, const QString &data,
                             const QString &resto)
    {
        return QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO, "
                              "SINALCT, NVIAS,"
                              " TPOPER, NATCONTA, TPTERC, AREAG, MOEDA, PAISDSG) VALUES ('%1', %2, "
                              "1, %3, '%4', %5,"
                              " 2, 4, 'EUR', 'PT')")
            .arg(tipo)
            .arg(numero)
            .arg(ano)
            .arg(data, resto);
    }

    // Line values after the key: NUMLINHA, TPLINHA, ARTIGO, QUANT, VALOR, IVA.
    static QString linha(const QString &tipo, int numero, int ano, const QString &resto)
    {
        return QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, "
                              "TPLINHA, ARTIGO, QUANT,"
                              " VALOR, IVA) VALUES ('%1', %2, 1, %3, %4)")
            .arg(tipo)
            .arg(numero)
            .arg(ano)
            .arg(resto);
    }

    static QString artigo(const QString &codigo, const QString &cl07, const QString &cl08)
    {
        return QStringLiteral(
                   "INSERT INTO CLART VALUES ('%1', 'MARCA', 'N1', 'N2', 'N3', 'N4', 'B', %2, %3)")
            .arg(codigo, cl07, cl08);
    }

    static QStringList dados()
    {
        return {
            artigo(QStringLiteral("A1"), QStringLiteral("'2,5'"), QStringLiteral("'0,1'")),
            artigo(QStringLiteral("A2"), QStringLiteral("''"), QStringLiteral("'1,234567'")),
            // A3 has no CLART row.

            cabecalho(QStringLiteral("FT"), 1, 2024, QStringLiteral("2024-07-01 08:00:00"),
                      QStringLiteral("'7', 1, 1, 2, 1")),
            linha(QStringLiteral("FT"), 1, 2024, QStringLiteral("1, 1, 'A1', 3, 30.75, 23")),
            linha(QStringLiteral("FT"), 1, 2024, QStringLiteral("2, 2, '', 0, 0, 0")),
            linha(QStringLiteral("FT"), 1, 2024, QStringLiteral("3, 1, 'A2', 2, 19.9, 23")),
            linha(QStringLiteral("FT"), 1, 2024, QStringLiteral("4, 1, 'A3', 1.5, 4.5, 6")),
            QStringLiteral("INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL01) VALUES (2024, "
                           "'FT', 1, 1, '12,5')"),

            cabecalho(QStringLiteral("NC"), 5, 2025, QStringLiteral("2025-06-30 23:59:59"),
                      QStringLiteral("'12345', 2, 1, 2, 1")),
            linha(QStringLiteral("NC"), 5, 2025, QStringLiteral("1, 1, 'A1', 1, 10, 23")),

            cabecalho(QStringLiteral("FT"), 90, 2024, QStringLiteral("2024-06-30 23:59:59"),
                      QStringLiteral("'7', 1, 1, 2, 1")),
            linha(QStringLiteral("FT"), 90, 2024, QStringLiteral("1, 1, 'A1', 1, 1, 23")),
            cabecalho(QStringLiteral("FT"), 91, 2025, QStringLiteral("2025-07-01 00:00:00"),
                      QStringLiteral("'7', 1, 1, 2, 1")),
            linha(QStringLiteral("FT"), 91, 2025, QStringLiteral("1, 1, 'A1', 1, 1, 23")),
            cabecalho(QStringLiteral("FT"), 92, 2025, QStringLiteral("2025-01-10 10:00:00"),
                      QStringLiteral("'7', 1, -1, 2, 1")),
            linha(QStringLiteral("FT"), 92, 2025, QStringLiteral("1, 1, 'A1', 1, 1, 23")),
            cabecalho(QStringLiteral("EC"), 93, 2025, QStringLiteral("2025-01-10 10:00:00"),
                      QStringLiteral("'7', 1, 1, 1, 1")),
            linha(QStringLiteral("EC"), 93, 2025, QStringLiteral("1, 1, 'A1', 1, 1, 23")),
            cabecalho(QStringLiteral("FX"), 94, 2025, QStringLiteral("2025-01-10 10:00:00"),
                      QStringLiteral("'7', 1, 1, 2, 0")),
            linha(QStringLiteral("FX"), 94, 2025, QStringLiteral("1, 1, 'A1', 1, 1, 23")),
        };
    }
};

} // namespace qrx::testes
