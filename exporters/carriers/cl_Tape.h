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

// What tells the three road carriers of this file apart: the shipping methods that select a
// document, the file-name prefix, and the class name messages give.
struct DescricaoTape {
    QString classe;                      // "cl_TAPE", "cl_GoExpress", "cl_CTM"
    QString prefixo;                     // "TAPE_", "CTM_"
    transportadoras::Condicao expedicao; // over DOCGCCAB.EXPEDIR
};

// The shipment file of the Tape, GoExpress and CTM road carriers (export types 8 and 10): one
// ";"-separated line per document of the day's list, in "<prefix><yyyymmddhhMMss>.txt" in the
// output folder, each written document marked as sent in CL20. Every listed document goes.
class cl_Tape : public ExportadorLista {
public:
    // The fields of the list, in order.
    enum Campo {
        Codigo,
        Contribuinte,
        NOME,
        Morada,
        CodigoPostal,
        Localidade,
        Tipo,
        Qtd,
        Peso,
        Valor,
        Observacoes,
        RefInterna,
        TPDOC,
        SERIE,
        NNUMDOC,
        Ano,
        NumeroCampos
    };

    explicit cl_Tape(DescricaoTape descricao);

    // The T-codes of the Tape list, "TAPE_" files.
    static DescricaoTape TAPE();
    // The same T-codes, "CTM_" files.
    static DescricaoTape CTM();
    // Methods beginning with GE or GF, "TAPE_" files.
    static DescricaoTape GoExpress();
    // As the Tape window picks it: 8 TAPE, 10 CTM, any other value GoExpress (the main window
    // opens export type 8 with 0).
    static DescricaoTape porTipoExportacao(qint16 TipoExportacao);

    const DescricaoTape &descricao() const { return m_descricao; }

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    CamposLista campos() const override;
    QString colunaMarca() const override { return QStringLiteral("CL20"); }
    void verificaDefinicoes(CDataAccess &bd) override;
    void escreve(EscritaExportacao &escrita) override;
    QString mensagemFim(const ResultadoExportacao &resultado) const override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // "TAPE_20240311093005.txt".
    QString NomeFicheiro(const QDateTime &momento) const;
    // The line of one list row. Raises QrxError naming the document and the column of a number
    // that cannot be written.
    RegistoSeparado Linha(const QVector<QVariant> &linha) const;

private:
    DescricaoTape m_descricao;
};

} // namespace qrx
