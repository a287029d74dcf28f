#pragma once

#include "ListaTransportadora.h"

#include <ExportadorLista.h>
#include <SeccoesExportacao.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace qrx {

class RegistoSeparado;

// The Torrestir files (export type 12): per document of the day's list one line of 56 columns
// of fixed width in the shipment file "EDI<CodCliente><yyyymmddhhMMss>.txt" and one line of
// 12 columns in the consignee file "DEST.txt", both in the output folder and both put in place
// together (DEST.txt is replaced each run). Each written document is marked as sent in CL20.
// The list's columns are addressed by position; two share a name (INST_Exp2, INST_EXP2).
class cl_TorresTir : public ExportadorLista {
public:
    // The columns of the list, by position; the document key follows them.
    enum Coluna {
        NR_Conta,
        GUIA,
        NR_EXTERNO,
        Data,
        Nome_Des,
        Morada_Des,
        Postal_De2,
        Quant1,
        Peso,
        OBSERV,
        V_Reembols,
        Tipo_Pag,
        Taxa_Iva,
        V_Fac,
        Pagador,
        Trans_Gran,
        Livre,
        Postal_Des,
        Livre2,
        DES_P_Des,
        Quant2,
        peso2,
        INST_Exp2,
        Livre3,
        Marcas1,
        Marcas2,
        Natur1,
        Natur2,
        Cubic1,
        Cubic2,
        Cod_Dest,
        V_Extra,
        Livre4,
        EMAIL,
        Contrib_D,
        Cod_Merc,
        Comprov,
        Nr_User,
        Nome_Exp,
        Morada_Exp,
        Postal_Exp,
        Local_exp,
        Nr_Palgest,
        Nr_Palgest2,
        Nr_Palgest3,
        Nr_Palgest4,
        Nr_Palgest5,
        Matricula,
        Reboque,
        Modo_Reem,
        Data_Entr,
        Nr_Extern2,
        Contacto,
        Pais_Dest,
        Tipo_Servico,
        Cod_At,
        INST_EXP,
        INST_EXP2,
        MORADADSG,
        LOCALDSG,
        CDPOSTDSG,
        PAISDSG,
        Volumes_Qtd,
        Volumes_Peso,
        Paletes_Qtd,
        Paletes_Peso,
        TpDoc,
        Serie,
        NNUMDOC,
        Ano,
        NumeroColunas
    };

    // Set to 12 by the window; nothing depends on it.
    qint16 TipoDeExportacao = 12;

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    CamposLista campos() const override;
    // The carrier's column names in words.
    QString descricaoCampo(const QString &campo) const override;
    QString colunaMarca() const override { return QStringLiteral("CL20"); }
    void verificaDefinicoes(CDataAccess &bd) override;
    void escreve(EscritaExportacao &escrita) override;
    QString mensagemFim(const ResultadoExportacao &resultado) const override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // "EDI<CodCliente>20240311093005.txt" and "DEST.txt".
    static QString NomeFicheiroExpedicao(const QString &CodCliente, const QDateTime &momento);
    static QString NomeFicheiroDestinatarios();

    // The shipment line and the consignee line of one list row; amanha is the delivery day the
    // shipment line asks for. A number that cannot be written, or does not fit its column,
    // raises QrxError naming the document and the column.
    static RegistoSeparado LinhaExpedicao(const QVector<QVariant> &linha, const QDate &amanha);
    static RegistoSeparado LinhaDestinatario(const QVector<QVariant> &linha);

    // The name of a column of the list.
    static const QString &nomeColuna(int coluna);

private:
    // The settings read for the list: the pairs and the condition checked, CodCliente kept for
    // the file name.
    struct Definicoes {
        QList<ParDocumento> pares;
        QString expedicao; // " AND (...)", or ""
        QString codCliente;
    };
    Definicoes leDefinicoes() const;
};

} // namespace qrx
