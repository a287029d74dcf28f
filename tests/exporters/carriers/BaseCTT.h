#pragma once

#include "BaseErp.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace qrx::testes {

// A small ERP for the CTT file, day 11 March 2024:
//   FT 1/1  no delivery address (the customer's is used), telephone with blanks and dots,
//           mobile number, lines 2 + 3 (and a text line left out), remarks with line breaks
//           and a tab, no collection
//   FR 2/1  delivery address on the document, postal code 4000-020, cash on delivery (CP2)
//           12.5, a "+" in the name, a mobile number as telephone (the setting's number goes),
//           ten digits as mobile (left out), quantity 12345
//   GT 3/1  a blank delivery address (the customer's is used), ten-digit telephone, CP1,
//           a customer code longer than the field
//   FT 4/1  already sent on 10 March
//   FT 5/1  at 23:59:59 of the day;  FT 6/1 at midnight of the next day (not listed)
//   FT 7/2  a series the settings do not name;  FT 8/1 cancelled;  FT 9/1 sent by a shipping
//           method the selection leaves out
//   FT 10/1 on 13 March, without lines: no quantity to write
class BaseCTT : public BaseErp {
public:
    // Fills the database from dados() and then writes the settings with the defaults alone, so a
    // test gets the demo's CTT section without calling anything. A test that needs other values
    // calls escreveDefinicoes again with its changes.
    BaseCTT() : BaseErp(dados()) { escreveDefinicoes({}); }

    // resto: MORADADSG, LOCALDSG, CDPOSTDSG, PESOTOT, PESOLIQ, VOLTOT, MBORI, OBSERV as SQL.
    static QString documento(const QString &tipo, int numero, int serie, const QString &data,
                             const QString &terceiro, const QString &expedir, const QString &resto,
                             int vias = 1)
    {
        // The first three markers are filled one by one and the last five in a single
        // multi-argument arg call, which does not scan its own replacements again, so a '%' inside
        // a value is left as it is. `resto` is pasted in raw, so its strings carry their own
        // quotes and NULL goes in bare. For example, FR 2/1 gives MORADADSG 'Rua do Porto, 5',
        // PESOTOT 12.345, VOLTOT 12345, MBORI 12.5 and OBSERV NULL. The values in `tipo`,
        // `terceiro`, `expedir` and `data` go between single quotes as they stand, so they must
        // hold no apostrophe.
        return QStringLiteral("INSERT INTO DOCGCCAB (TPDOC, NNUMDOC, SERIE, ANO, DATA, TERCEIRO, TPTERC,"
                              " AREAG, TPOPER, NATCONTA, SINALCT, NVIAS, MOEDA, EXPEDIR, MORADADSG, LOCALDSG,"
                              " CDPOSTDSG, PESOTOT, PESOLIQ, VOLTOT, MBORI, OBSERV) VALUES ('%1', %2, %3, 2024,"
                              " '%4', '%5', 2, 4, 2, 1, 1, %6, 'EUR', '%7', %8)")
            .arg(tipo)
            .arg(numero)
            .arg(serie)
            .arg(data, terceiro, QString::number(vias), expedir, resto);
    }

    static QString tercvdi(const QString &tipo, int numero, int serie, const QString &nome, const QString &morada,
                           const QString &codpost, const QString &local)
    {
        // Values are positional with no column list, so their order has to match the column order
        // of TERCVDI. The year is fixed at 2024, like the documents' ANO.
        return QStringLiteral("INSERT INTO TERCVDI VALUES (2024, '%1', %2, %3, '%4', '%5', '%6', '%7')")
            .arg(tipo).arg(numero).arg(serie).arg(nome, morada, codpost, local);
    }

    static QString linha(const QString &tipo, int numero, int numLinha, int tipoLinha, double quantidade)
    {
        // SERIE is fixed at 1, so lines can only belong to series-1 documents, and FT 7/2 never
        // gets any. In FT 1/1, the two type-1 lines carry 2 and 3, and the type-2 line with 7 is
        // the text line the class comment says is left out.
        return QStringLiteral("INSERT INTO DOCGCLIN (TPDOCUM, NNUMDOC, SERIE, ANO, NUMLINHA, TPLINHA, QTDORIG)"
                              " VALUES ('%1', %2, 1, 2024, %3, %4, %5)")
            .arg(tipo).arg(numero).arg(numLinha).arg(tipoLinha).arg(quantidade);
    }

    static QStringList dados()
    {
        // This is the shared timestamp for most documents. FT 5/1 (23:59:59) and FT 6/1 (00:00:00
        // next day) are written out separately, so together they sit on each side of the end of 11
        // March.
        const QString dia = QStringLiteral("2024-03-11 10:00:00");
        // The statements are handed to BaseErp in this order: company, shipping methods and
        // customers first, then each document followed by its TERCVDI row and lines. FT 6/1 to
        // 10/1 get no lines. The CLDOCGC row gives FT 4/1 its earlier sending date as dd-MM-yyyy
        // text in CL20. FT 8/1 passes -1 copies (NVIAS), and FT 9/1 uses 'OUT', which Seleccao
        // does not name.
        return {
            QStringLiteral("INSERT INTO EMPRESA VALUES (1, 'Empresa de Teste', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('C24', 'CTT Expresso 24 horas')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('CCR', 'CTT à cobrança')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('CPO', 'CTT objectos postais')"),
            QStringLiteral("INSERT INTO EXPEDIR VALUES ('OUT', 'Outro transportador')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, TELEF, TELEX) VALUES"
                           " ('C1', 'Oficina Silva', '21 123 45.67', '912 345 678')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, TELEF, TELEX) VALUES"
                           " ('C2', 'Auto+Peças', '912345678', '2123456789')"),
            QStringLiteral("INSERT INTO CLIENTES (CODIGO, NOME, TELEF, TELEX) VALUES"
                           " ('CLIENTE-COM-CODIGO-MUITO-LONGO', 'Garagem Norte', '2212345678', NULL)"),
            documento(QStringLiteral("FT"), 1, 1, dia, QStringLiteral("C1"), QStringLiteral("C24"),
                      QStringLiteral("NULL, NULL, NULL, 2.5, 2, 3, 100, 'Entregar\r\nde manhã\tcedo'")),
            tercvdi(QStringLiteral("FT"), 1, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            linha(QStringLiteral("FT"), 1, 1, 1, 2),
            linha(QStringLiteral("FT"), 1, 2, 1, 3),
            linha(QStringLiteral("FT"), 1, 3, 2, 7),
            documento(QStringLiteral("FR"), 2, 1, dia, QStringLiteral("C2"), QStringLiteral("CCR"),
                      QStringLiteral("'Rua do Porto, 5', 'Porto', '4000-020', 12.345, 11, 12345, 12.5, NULL")),
            tercvdi(QStringLiteral("FR"), 2, 1, QStringLiteral("Auto+Peças do Norte"), QStringLiteral("Rua A, 1"),
                    QStringLiteral("4100-100"), QStringLiteral("Porto")),
            linha(QStringLiteral("FR"), 2, 1, 1, 12345),
            documento(QStringLiteral("GT"), 3, 1, dia, QStringLiteral("CLIENTE-COM-CODIGO-MUITO-LONGO"),
                      QStringLiteral("CPO"), QStringLiteral("'  ', '', '9999-999', 1, 1, 0, 7, 'Frágil'")),
            tercvdi(QStringLiteral("GT"), 3, 1, QStringLiteral("Garagem Norte"), QStringLiteral("Avenida Central, 200"),
                    QStringLiteral("4700-123"), QStringLiteral("Braga")),
            linha(QStringLiteral("GT"), 3, 1, 1, 1.5),
            linha(QStringLiteral("GT"), 3, 2, 1, 1),
            documento(QStringLiteral("FT"), 4, 1, dia, QStringLiteral("C1"), QStringLiteral("C24"),
                      QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 4, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            linha(QStringLiteral("FT"), 4, 1, 1, 1),
            QStringLiteral("INSERT INTO CLDOCGC (ANO, TIPODOC, SERIE, NDOC, CL20) VALUES (2024, 'FT', 1, 4, '10-03-2024')"),
            documento(QStringLiteral("FT"), 5, 1, QStringLiteral("2024-03-11 23:59:59"), QStringLiteral("C1"),
                      QStringLiteral("C24"), QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 5, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            linha(QStringLiteral("FT"), 5, 1, 1, 4),
            documento(QStringLiteral("FT"), 6, 1, QStringLiteral("2024-03-12 00:00:00"), QStringLiteral("C1"),
                      QStringLiteral("C24"), QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 6, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 7, 2, dia, QStringLiteral("C1"), QStringLiteral("C24"),
                      QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 7, 2, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 8, 1, dia, QStringLiteral("C1"), QStringLiteral("C24"),
                      QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL"), -1),
            tercvdi(QStringLiteral("FT"), 8, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 9, 1, dia, QStringLiteral("C1"), QStringLiteral("OUT"),
                      QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 9, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
            documento(QStringLiteral("FT"), 10, 1, QStringLiteral("2024-03-13 09:00:00"), QStringLiteral("C1"),
                      QStringLiteral("C24"), QStringLiteral("NULL, NULL, NULL, 1, 1, 1, 0, NULL")),
            tercvdi(QStringLiteral("FT"), 10, 1, QStringLiteral("Oficina Silva, Lda"),
                    QStringLiteral("Rua da Prata, 10"), QStringLiteral("1000-001"), QStringLiteral("Lisboa")),
        };
    }

    // The settings file with section CTT: the demo's values, then `alteracoes` ("Chave=valor"
    // lines that replace or add keys).
    void escreveDefinicoes(const QStringList &alteracoes, const QString &directoria = QString()) const
    {
        // These are the demo defaults. Keys with empty values, such as "Guia Transporte2=", are
        // still listed so that a change to them replaces the line instead of adding a second one.
        // Seleccao names C24, CCR, CPO and CCH but not OUT, and Telefone is the nine-digit number
        // the class comment says FR 2/1 falls back to.
        QStringList ctt{
            QStringLiteral("Fatura=FT"), QStringLiteral("Serie Fatura 1=1"), QStringLiteral("Fatura2=FR"),
            QStringLiteral("Serie Fatura 2=1"), QStringLiteral("Guia Remessa=GR"),
            QStringLiteral("Serie Guia Remessa=1"), QStringLiteral("Guia Transporte=GT"),
            QStringLiteral("Serie Guia Transporte=1"), QStringLiteral("Guia Transporte2="),
            QStringLiteral("Serie Guia Transporte2="), QStringLiteral("Back=0"), QStringLiteral("Sabado=0"),
            QStringLiteral("Fragil=1"), QStringLiteral("Observacoes=0"), QStringLiteral("CodigoCliente=0"),
            QStringLiteral("CobrancaPostalObjectos=CPO"), QStringLiteral("CobrancaContraReembolso=CCR, XYZ"),
            QStringLiteral("CobrancaChequeNominativo=CCH"), QStringLiteral("CodigoMinuta=MINUTA01"),
            QStringLiteral("SegundaEntrega=0"), QStringLiteral("Assinado=0"), QStringLiteral("SMS=1"),
            QStringLiteral("Impressora=Impressora Expedição"), QStringLiteral("Etiquetadora="),
            QStringLiteral("CodigoAT=AT123"), QStringLiteral("QualPeso=0"),
            QStringLiteral("Seleccao=DOCGCCAB.EXPEDIR IN ('C24', 'CCR', 'CPO', 'CCH')"),
            QStringLiteral("Telefone=219876543"), QStringLiteral("Volumes=0")};
        // Changes are applied in order, so when two entries share a key, the later one wins: the
        // first is appended and the second then overwrites it.
        for (const QString &alteracao : alteracoes) {
            // The key runs up to the first '=', and the '=' is added back so that prefixes don't
            // collide. For example, "Fatura=FX" gives "Fatura=", which matches "Fatura=FT" but not
            // "Fatura2=FR". An entry with no '=' at all gives its whole text plus '=', matches
            // nothing and is appended as written.
            const QString chave = alteracao.section(u'=', 0, 0) + u'=';
            bool trocada = false;
            // There is no break here, so every line that starts with the key is replaced, not just
            // the first.
            for (QString &linha : ctt) {
                if (linha.startsWith(chave)) {
                    linha = alteracao;
                    trocada = true;
                }
            }
            // A key the defaults lack is added at the end of the section.
            if (!trocada)
                ctt.append(alteracao);
        }
        // The base configuration is written before the CTT section, because the section is
        // appended to whatever the file at configuracao() holds once this call returns.
        escreveConfiguracao(7, directoria);
        QFile f(configuracao());
        // Append mode creates the file if it is missing. If the open fails, the exception stops
        // the caller, including the constructor, instead of letting a test run without a CTT
        // section.
        if (!f.open(QIODevice::Append))
            throw std::runtime_error("settings file");
        // The leading CRLF keeps "[CTT]" off the end of the previous content. All lines end in
        // CRLF, and the text is encoded as UTF-8, which covers values such as "Impressora
        // Expedição".
        f.write(QByteArray("\r\n[CTT]\r\n") + ctt.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
};

} // namespace qrx::testes
