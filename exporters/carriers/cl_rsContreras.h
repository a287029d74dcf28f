#pragma once

#include "ListaTransportadora.h"

#include <ExportadorLista.h>
#include <SeccoesExportacao.h>

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace qrx {

class RegistoSeparado;

// The CARF (export type 6) and GoExpress (export type 9) shipment files: one ";"-separated line
// with the columns A to Q per document of the day's list, in the file of the warehouse that
// dispatches it: "<prefix><yyyymmddhhMMss>.txt" in folder Percurso1 for warehouse Armazem1 (or
// a product of no warehouse), in Percurso2 for any other (section Armazens). The second file is
// made only when a document goes there. Each written document is marked as sent in CL20.
class cl_rsContreras : public ExportadorLista {
public:
    // The fields of the list, in order; Armazem (the warehouse of the first product line)
    // decides the file.
    enum Campo {
        A,
        B,
        C,
        D,
        E,
        F,
        G,
        H,
        I,
        J,
        K,
        L,
        M,
        N,
        O,
        P,
        Q,
        TipoDoc,
        NumDoc,
        Serie,
        Ano,
        Expedicao,
        Armazem,
        NumeroCampos
    };

    // 6 is CARF; any other value GoExpress, as the window passes its type.
    explicit cl_rsContreras(qint16 TipoDeExportacao);

    qint16 TipoDeExportacao() const { return m_tipo; }
    bool eCARF() const { return m_tipo == 6; }

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    CamposLista campos() const override;
    // The lettered columns A to Q in words.
    QString descricaoCampo(const QString &campo) const override;
    QString colunaMarca() const override { return QStringLiteral("CL20"); }
    void verificaDefinicoes(CDataAccess &bd) override;
    // Percurso1 of section Armazens: the files of warehouse 1.
    QString pastaSaida() const override;
    void escreve(EscritaExportacao &escrita) override;
    QString mensagemFim(const ResultadoExportacao &resultado) const override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // "CARF_20240311093005.txt", "GOExpress_20240311093005.txt".
    QString NomeFicheiro(const QDateTime &momento) const;
    // Column L of the CARF file for a shipping method: its service code, "" for any other.
    static QString CodigoServicoCARF(const QString &expedicao);
    // The line of one list row; J carries the total, and column 15 the customer's extra field,
    // only for invoices of the first invoice series. Raises QrxError naming the document and
    // the column of a number that cannot be written.
    static RegistoSeparado Linha(const QVector<QVariant> &linha,
                                 const transportadoras::ParesRsContreras &pares);

private:
    // The two warehouse folders, checked: both set and apart.
    struct Pastas {
        QString armazem1;
        QString percurso1;
        QString percurso2;
    };
    Pastas pastas() const;

    qint16 m_tipo;
};

} // namespace qrx
