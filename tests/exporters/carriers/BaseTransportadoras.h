/*
 * Builds a test ERP as a list of SQL INSERT statements and hands it to BaseErp, then writes the
 * settings file that the carrier exporters read. The static helpers documento, tercvdi, linha and
 * marca each format one INSERT, for a header in DOCGCCAB, a delivery address in TERCVDI, a line in
 * DOCGCLIN or a mark in CLDOCGC, and dados() chains them into the fixture. The constructor runs
 * dados() before its own body, then creates both warehouse folders and writes settings for type 8.
 * Tests call escreveDefinicoes again to change keys or the export type, which rebuilds the whole
 * settings file each time.
 */
#pragma once

#include "BaseErp.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qrx::testes {

// A small ERP for the road carriers (export types 6, 8, 9, 10, 12), day 11 March 2024.
// Sections RsContreras and Armazens as in the demo (FT series 1 and 2, GT 1, GR 1; warehouse
// A01 in folder "armazem1", any other in "armazem2"), section TorresTir with the TTR method.
//
// Tape, CTM (T-codes) and GoExpress (GE, GF):
//   FT 1/1   T00, customer's address (no delivery address), lines 2 + 3 and a text line, 12.5 kg
//   FT 2/2   T31, invoice series 2 (total and method description), delivery address 4000-020,
//            weight null, a ";" in the customer's name
//   GT 3/1   T05: a T-code no list has
//   GR 4/1   GE1, lines 1.5 + 1 of a warehouse-1 product
//   GR 5/1   GF2, first product of warehouse A02 (GoExpress file 2)
//   FT 6/1   GE1, already sent on 10 March;  FT 7/1 GE1 at 23:59:59;  FT 8/1 GE1 next midnight
//   FT 9/3   GE1 in a series the settings do not name;  FT 10/1 GE1 cancelled
// CARF (description contains CARF, any case):
//   FT 11/1  CF9 "Transportes CARF Lisboa", invoice series 1: total and customer extra; A01
//   FT 12/2  100 "carf norte", series 2: "0" and H alone; product of A02 (file 2)
//   GT 13/1  105 "CARF especial" (no service code); a text line, then a product of no
//            warehouse, then one of A02: the first product decides (file 1)
// Torrestir (TTR):
//   FT 20/1  at midnight; cash on delivery 41234.5 (NUM), payer, volumes 2 of 12.75 kg, 3
//            pallets of 250.5 kg, delivery address, remark of 120 characters with a ";"
//   FR 21/1  at 15:30; no extras row (no pallets, no cash on delivery), a ";" in the name,
//            short remark, customer code longer than 10
//   GT 22/1  the pair Guia Transporte has no series: listed only when no pair is set
//   FR 23/1  next midnight;  FT 24/1 on 13 March, customer without service type
class BaseTransportadoras : public BaseErp {
public:
    // The year 2024 is also written literally into every statement the helpers build, so this
    // constant alone does not move the fixture's data to another year.
    static constexpr int AnoDia = 2024;

    // dados() is evaluated for the BaseErp constructor before the body runs, so pasta() is usable
    // here; the default settings are written for export type 8 with no changes.
    BaseTransportadoras() : BaseErp(dados())
    {
        // mkpath creates any missing parent folders and also succeeds when the folder already
        // exists.
        QDir().mkpath(armazem1());
        QDir().mkpath(armazem2());
        escreveDefinicoes(8);
    }

    // Both warehouse folders sit inside pasta(), and their names match the Percurso values written
    // by escreveDefinicoes.
    QString armazem1() const { return QDir(pasta()).filePath(QStringLiteral("armazem1")); }
    QString armazem2() const { return QDir(pasta()).filePath(QStringLiteral("armazem2")); }

    // colunas/valores: more columns of DOCGCCAB and their SQL values, each starting with ", ".
    static QString documento(const QString &tipo, int numero, int serie, const QString &data,
                             const QString &terceiro, const QString &expedir,
                             const QString &colunas = {}, const QString &valores = {}, int vias = 1)
    {
        // colunas is placed after EXPEDIR and valores at the very end, so the two must list the
        // same number of items in the same order. %3 appears twice, so NCONTRIB is "50000"
        // followed by the number: numero 12 gives '5000012'. With the multi-argument arg() every
        // placeholder is filled in one pass, so a "%" inside an argument is not substituted again.
        // vias goes into NVIAS; FT 10/1 passes -1.
        return QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO,"
                              " TPTERC, NCONTRIB, AREAG, TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA,"
                              " EXPEDIR%1) VALUES ('%2', %3, %4, 2024, '%5', '%6', 2, '50000%3',"
                              " 4, 2, 1, 1, %7, 'EUR', '%8'%9)")
            .arg(colunas, tipo, QString::number(numero), QString::number(serie), data, terceiro,
                 QString::number(vias), expedir, valores);
    }

    // Inserts positionally into every TERCVDI column: year, type, number, series, name, address,
    // postcode and locality. The text values go between single quotes exactly as given.
    static QString tercvdi(const QString &tipo, int numero, int serie, const QString &nome,
                           const QString &morada, const QString &codpost, const QString &local)
    {
        return QStringLiteral(
                   "INSERT INTO TERCVDI VALUES (2024, '%1', %2, %3, '%4', '%5', '%6', '%7')")
            .arg(tipo, QString::number(numero), QString::number(serie), nome, morada, codpost,
                 local);
    }

    // QString::number(double) prints the shortest form, so 1.5 becomes "1.5" and 2 becomes "2". In
    // dados, line type 2 with an empty article is used for the text lines.
    static QString linha(const QString &tipo, int numero, int serie, int numLinha, int tipoLinha,
                         const QString &artigo, double quantidade)
    {
        // Lines use the column TPDOCUM where headers use TPDOC, and the year 2024 is fixed here as
        // well.
        return QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA,"
                              " TPLINHA, ARTIGO, QUANT) VALUES ('%1', %2, %3, 2024, %4, %5, '%6',"
                              " %7)")
            .arg(tipo, QString::number(numero), QString::number(serie), QString::number(numLinha),
                 QString::number(tipoLinha), artigo, QString::number(quantidade));
    }

    // The column list puts SERIE before NDOC, so %3 takes the series and %4 the number, in the
    // opposite order to the parameters. As in documento, colunas and valores each start with ", ".
    static QString marca(const QString &tipo, int numero, int serie, const QString &colunas,
                         const QString &valores)
    {
        return QStringLiteral("INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC%1)"
                              " VALUES (2024, '%2', %3, %4%5)")
            .arg(colunas, tipo, QString::number(serie), QString::number(numero), valores);
    }

    // The remark of customer C1: 120 characters, a ";" at 30 and at 75.
    static QString observacoesLongas()
    {
        // This text is 126 characters long, so the padding loop never runs and left(120) cuts it
        // to 120. The loop only pads if the text is made shorter than 120. The text contains no
        // single quote, which matters because dados() places it between quotes in the OBS2 value
        // of C1.
        QString texto = QStringLiteral(
            "Entregar de manhã, das 9h às;12h. Portão azul ao fundo do armazém, tocar;"
            "campainha. Descarga com empilhador disponível no cais");
        while (texto.size() < 120)
            texto += u'.';
        return texto.left(120);
    }

    static QStringList dados()
    {
        // Ten in the morning, well inside 11 March. The boundary cases (23:59:59 and the next
        // midnight) are given explicitly per document.
        const QString dia = QStringLiteral("2024-03-11 10:00:00");
        // The columns most documents add, with values in this order: weight, TOTDOCMB, then
        // TOTDOC. For FT 1/1, ", 12.5, 100, 123" sets a weight of 12.5.
        const QString pesoValor = QStringLiteral(", PESOTOT, TOTDOCMB, TOTDOC");
        // Reference rows come first and documents after. PNEU's warehouse is stored as ' A02 '
        // with blanks around it, and FILTRO has no U_QRX_ARTIGOS row, which makes it the product
        // of no warehouse. C3 has neither CLCLIE values nor a phone number, and C000000002-NORTE
        // has a NULL email. GR 4/1 has a blank MORADADSG and a NULL LOCALDSG.
        return {
            QStringLiteral("INSERT INTO EMPRESA VALUES (0, 'Auto Peças Tejo, S.A.',"
                           " 'Rua das Indústrias, Lote 12', '2670-451 LOURES', 'Loures',"
                           " '509812341')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('T00', 'Tape normal')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('T31', 'Tape 48 horas')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('T05', 'Tape extra')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('GE1', 'GoExpress 24 horas')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('GF2', 'GoExpress frio')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('CF9', 'Transportes CARF Lisboa')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('100', 'carf norte')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('105', 'CARF especial')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('TTR', 'Torrestir')"),
            QStringLiteral("INSERT INTO CODPOST VALUES ('1000-001', 'LISBOA')"),
            QStringLiteral("INSERT INTO CODPOST VALUES ('4000-020', 'PORTO')"),
            QStringLiteral("INSERT INTO CODPOST VALUES ('4700-123', 'BRAGA')"),
            QStringLiteral("INSERT INTO U_QRX_ARTIGOS VALUES ('OLEO', 'A01')"),
            QStringLiteral("INSERT INTO U_QRX_ARTIGOS VALUES ('PNEU', ' A02 ')"),
            QStringLiteral(
                "INSERT INTO CLIENTES (CODIGO, NOME, PAIS, NCONTRIB, TELEF, EMAIL, OBS2) VALUES"
                " ('C1', 'Oficina Silva', 'PT', '501234567', '219 876 543', 'silva@oficina.pt',"
                " '%1')")
                .arg(observacoesLongas()),
            QStringLiteral(
                "INSERT INTO CLIENTES (CODIGO, NOME, PAIS, NCONTRIB, TELEF, EMAIL, OBS2) VALUES"
                " ('C000000002-NORTE', 'Auto;Peças Norte', 'PT', '502345678', '223456789', NULL,"
                " 'Portão azul')"),
            QStringLiteral(
                "INSERT INTO CLIENTES (CODIGO, NOME, PAIS) VALUES ('C3', 'Garagem Sul', 'PT')"),
            QStringLiteral("INSERT INTO CLCLIE (CODIGO, CL01, CL02) VALUES ('C1', '-1', '3')"),
            QStringLiteral(
                "INSERT INTO CLCLIE (CODIGO, CL01, CL02) VALUES ('C000000002-NORTE', '0', '12')"),

            // Tape, CTM, GoExpress
            documento(QStringLiteral("FT"), 1, 1, dia, QStringLiteral("C1"), QStringLiteral("T00"),
                      pesoValor, QStringLiteral(", 12.5, 100, 123")),
            tercvdi(QStringLiteral("FT"), 1, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            linha(QStringLiteral("FT"), 1, 1, 1, 1, QStringLiteral("OLEO"), 2),
            linha(QStringLiteral("FT"), 1, 1, 2, 2, QString(), 9),
            linha(QStringLiteral("FT"), 1, 1, 3, 1, QStringLiteral("OLEO"), 3),
            documento(QStringLiteral("FT"), 2, 2, dia, QStringLiteral("C000000002-NORTE"),
                      QStringLiteral("T31"),
                      pesoValor + QStringLiteral(", MORADADSG, LOCALDSG, CDPOSTDSG"),
                      QStringLiteral(", NULL, 250.4, 308, 'Rua do Porto, 5', 'Porto', '4000-020'")),
            tercvdi(QStringLiteral("FT"), 2, 2, QStringLiteral("Auto;Peças Norte"),
                    QStringLiteral("Rua A, 1"), QStringLiteral("4700-123"),
                    QStringLiteral("Braga")),
            linha(QStringLiteral("FT"), 2, 2, 1, 1, QStringLiteral("PNEU"), 4),
            documento(QStringLiteral("GT"), 3, 1, dia, QStringLiteral("C1"), QStringLiteral("T05"),
                      pesoValor, QStringLiteral(", 1, 0, 0")),
            tercvdi(QStringLiteral("GT"), 3, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("GR"), 4, 1, dia, QStringLiteral("C1"), QStringLiteral("GE1"),
                      pesoValor + QStringLiteral(", MORADADSG, LOCALDSG"),
                      QStringLiteral(", 3.25, 40, 49.2, '  ', NULL")),
            tercvdi(QStringLiteral("GR"), 4, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            linha(QStringLiteral("GR"), 4, 1, 1, 1, QStringLiteral("OLEO"), 1.5),
            linha(QStringLiteral("GR"), 4, 1, 2, 1, QStringLiteral("OLEO"), 1),
            documento(QStringLiteral("GR"), 5, 1, dia, QStringLiteral("C000000002-NORTE"),
                      QStringLiteral("GF2"), pesoValor, QStringLiteral(", 20, 0, 0")),
            tercvdi(QStringLiteral("GR"), 5, 1, QStringLiteral("Auto;Peças Norte"),
                    QStringLiteral("Rua A, 1"), QStringLiteral("4700-123"),
                    QStringLiteral("Braga")),
            linha(QStringLiteral("GR"), 5, 1, 1, 1, QStringLiteral("PNEU"), 2),
            linha(QStringLiteral("GR"), 5, 1, 2, 1, QStringLiteral("OLEO"), 1),
            documento(QStringLiteral("FT"), 6, 1, dia, QStringLiteral("C1"), QStringLiteral("GE1"),
                      pesoValor, QStringLiteral(", 1, 10, 12.3")),
            tercvdi(QStringLiteral("FT"), 6, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            marca(QStringLiteral("FT"), 6, 1, QStringLiteral(", CL20"),
                  QStringLiteral(", '10-03-2024'")),
            documento(QStringLiteral("FT"), 7, 1, QStringLiteral("2024-03-11 23:59:59"),
                      QStringLiteral("C1"), QStringLiteral("GE1"), pesoValor,
                      QStringLiteral(", 2, 20, 24.6")),
            tercvdi(QStringLiteral("FT"), 7, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 8, 1, QStringLiteral("2024-03-12 00:00:00"),
                      QStringLiteral("C1"), QStringLiteral("GE1"), pesoValor,
                      QStringLiteral(", 1, 10, 12.3")),
            tercvdi(QStringLiteral("FT"), 8, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 9, 3, dia, QStringLiteral("C1"), QStringLiteral("GE1"),
                      pesoValor, QStringLiteral(", 1, 10, 12.3")),
            tercvdi(QStringLiteral("FT"), 9, 3, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 10, 1, dia, QStringLiteral("C1"), QStringLiteral("GE1"),
                      pesoValor, QStringLiteral(", 1, 10, 12.3"), -1),
            tercvdi(QStringLiteral("FT"), 10, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),

            // CARF
            documento(QStringLiteral("FT"), 11, 1, dia, QStringLiteral("C1"), QStringLiteral("CF9"),
                      pesoValor, QStringLiteral(", 7.5, 1500.25, 1845.31")),
            tercvdi(QStringLiteral("FT"), 11, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            linha(QStringLiteral("FT"), 11, 1, 1, 1, QStringLiteral("OLEO"), 6),
            documento(QStringLiteral("FT"), 12, 2, dia, QStringLiteral("C000000002-NORTE"),
                      QStringLiteral("100"), pesoValor, QStringLiteral(", 30, 500, 615")),
            tercvdi(QStringLiteral("FT"), 12, 2, QStringLiteral("Auto;Peças Norte"),
                    QStringLiteral("Rua A, 1"), QStringLiteral("4700-123"),
                    QStringLiteral("Braga")),
            linha(QStringLiteral("FT"), 12, 2, 1, 1, QStringLiteral("PNEU"), 4),
            documento(QStringLiteral("GT"), 13, 1, dia, QStringLiteral("C1"), QStringLiteral("105"),
                      pesoValor, QStringLiteral(", 2, 0, 0")),
            tercvdi(QStringLiteral("GT"), 13, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            linha(QStringLiteral("GT"), 13, 1, 1, 2, QString(), 0),
            linha(QStringLiteral("GT"), 13, 1, 2, 1, QStringLiteral("FILTRO"), 1),
            linha(QStringLiteral("GT"), 13, 1, 3, 1, QStringLiteral("PNEU"), 1),

            // Torrestir
            documento(
                QStringLiteral("FT"), 20, 1, QStringLiteral("2024-03-11 00:00:00"),
                QStringLiteral("C1"), QStringLiteral("TTR"),
                QStringLiteral(
                    ", PESOTOT, VOLTOT, TOTDOC, MODOPGT, OBSERV, MORADADSG, LOCALDSG, CDPOSTDSG,"
                    " PAISDSG, ATDOCCODEID"),
                QStringLiteral(
                    ", 12.75, 2, 41234.5, 'NUM', 'Frágil', 'Rua do Cais, 3', 'Porto', '4000-020',"
                    " 'PT', 'AT-FT-20'")),
            tercvdi(QStringLiteral("FT"), 20, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            marca(QStringLiteral("FT"), 20, 1,
                  QStringLiteral(", CL02, CL03, CL04, CL05, CL06, CL07"),
                  QStringLiteral(", -1, -1, 2, 12.75, 3, 250.5")),
            documento(QStringLiteral("FR"), 21, 1, QStringLiteral("2024-03-11 15:30:00"),
                      QStringLiteral("C000000002-NORTE"), QStringLiteral("TTR"),
                      QStringLiteral(", PESOTOT, VOLTOT, TOTDOC, MODOPGT"),
                      QStringLiteral(", 5, 1, 80, 'NUM'")),
            tercvdi(QStringLiteral("FR"), 21, 1, QStringLiteral("Auto;Peças Norte"),
                    QStringLiteral("Rua A, 1"), QStringLiteral("4700-123"),
                    QStringLiteral("Braga")),
            documento(QStringLiteral("GT"), 22, 1, dia, QStringLiteral("C1"), QStringLiteral("TTR"),
                      QStringLiteral(", PESOTOT, TOTDOC"), QStringLiteral(", 1, 0")),
            tercvdi(QStringLiteral("GT"), 22, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("FR"), 23, 1, QStringLiteral("2024-03-12 00:00:00"),
                      QStringLiteral("C1"), QStringLiteral("TTR"),
                      QStringLiteral(", PESOTOT, TOTDOC"), QStringLiteral(", 1, 0")),
            tercvdi(QStringLiteral("FR"), 23, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"),
                    QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 24, 1, QStringLiteral("2024-03-13 09:00:00"),
                      QStringLiteral("C3"), QStringLiteral("TTR"),
                      QStringLiteral(", PESOTOT, TOTDOC"), QStringLiteral(", 1, 0")),
            tercvdi(QStringLiteral("FT"), 24, 1, QStringLiteral("Garagem Sul"),
                    QStringLiteral("Rua B, 2"), QStringLiteral("2670-451"),
                    QStringLiteral("Loures")),
        };
    }

    // The settings file of the export type: the sections above, then `alteracoes`
    // ("Seccao/Chave=valor") that replace or add keys.
    void escreveDefinicoes(int tipo, const QStringList &alteracoes = {},
                           const QString &directoria = QString()) const
    {
        // QMap keeps its keys sorted, so sections are always written as Armazens, RsContreras,
        // TorresTir, whatever order they are filled in. A section named only by an override is
        // created and written as well.
        QMap<QString, QStringList> seccoes;
        seccoes[QStringLiteral("RsContreras")] = {QStringLiteral("Fatura=FT"),
                                                  QStringLiteral("Serie Fatura 1=1"),
                                                  QStringLiteral("Serie Fatura 2=2"),
                                                  QStringLiteral("Guia Remessa=GR"),
                                                  QStringLiteral("Serie Guia Remessa=1"),
                                                  QStringLiteral("Guia Transporte=GT"),
                                                  QStringLiteral("Serie Guia Transporte=1")};
        // Percurso1 gives only the folder name, while Percurso2 gives the full path with native
        // separators, so the two warehouses use the two forms.
        seccoes[QStringLiteral("Armazens")] = {
            QStringLiteral("Armazem1=A01"), QStringLiteral("Percurso1=armazem1"),
            QStringLiteral("Armazem2=A02"),
            QStringLiteral("Percurso2=") + QDir::toNativeSeparators(armazem2())};
        // The empty series of Guia Transporte and the empty second pair are part of the fixture
        // (GT 22/1). Expedicao holds an SQL fragment that refers to the header as Cab.
        seccoes[QStringLiteral("TorresTir")] = {
            QStringLiteral("Fatura=FT"),
            QStringLiteral("Serie Fatura 1=1"),
            QStringLiteral("Fatura2=FR"),
            QStringLiteral("Serie Fatura 2=1"),
            QStringLiteral("Guia Remessa=GR"),
            QStringLiteral("Serie Guia Remessa=1"),
            QStringLiteral("Guia Transporte=GT"),
            QStringLiteral("Serie Guia Transporte="),
            QStringLiteral("Guia Transporte2="),
            QStringLiteral("Serie Guia Transporte2="),
            QStringLiteral("Expedicao=AND (Cab.EXPEDIR = 'TTR')"),
            QStringLiteral("CodCliente=TT0456"),
            QStringLiteral("Modopagamento=NUM")};
        // "TorresTir/Serie Guia Transporte=1" gives the section "TorresTir", the value "Serie Guia
        // Transporte=1" and the key "Serie Guia Transporte=". The trailing "=" keeps "Fatura="
        // from matching "Fatura2=FR".
        for (const QString &alteracao : alteracoes) {
            const QString seccao = alteracao.section(u'/', 0, 0);
            const QString valor = alteracao.section(u'/', 1);
            const QString chave = valor.section(u'=', 0, 0) + u'=';
            // operator[] creates the section when it does not exist, so an override can add a
            // whole new section.
            QStringList &linhas = seccoes[seccao];
            bool trocada = false;
            // Every line starting with the key is replaced, not only the first one.
            for (QString &l : linhas) {
                if (l.startsWith(chave)) {
                    l = valor;
                    trocada = true;
                }
            }
            if (!trocada)
                linhas.append(valor);
        }
        // The file is opened in Append mode, so its existing content is kept and the sections go
        // after it; escreveConfiguracao must therefore run first.
        escreveConfiguracao(tipo, directoria);
        QFile f(configuracao());
        // A failure to open the file throws std::runtime_error, which ends the test that called
        // this.
        if (!f.open(QIODevice::Append))
            throw std::runtime_error("settings file");
        // Each section is written as a blank CRLF line, then "[Name]", then its lines joined by
        // CRLF, all in UTF-8, for example "\r\n[Armazens]\r\nArmazem1=A01\r\n…".
        for (auto s = seccoes.cbegin(); s != seccoes.cend(); ++s)
            f.write(QByteArray("\r\n[") + s.key().toUtf8() + "]\r\n"
                    + s.value().join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
};

} // namespace qrx::testes
