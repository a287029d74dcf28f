#pragma once

#include <ExportadorLista.h>
#include <SeccoesExportacao.h>

#include <QDateTime>
#include <QString>
#include <QVector>
#include <QVariant>

namespace qrx {

class RegistoSeparado;

// The CTT shipment file (export type 7): one "+"-separated line per ticked document of the
// day's list, in "Ctt_<yyyymmdd_hhMMss>.txt" in the output folder, each written document
// marked as sent in CL20. The list is built in memory from one query and is what the window
// shows, lets the person correct, and writes from.
class cl_Ctt : public ExportadorLista {
public:
    // The fields of the list, in order.
    enum Campo {
        Sel, ReferenciaCliente, Quantidade, Peso, ValorCobrar, CodigoDocumento, NomeDestinatario,
        Titulo, NomePessoa, Morada, Localidade, CodigoPostal4, CodigoPostal3, Observacoes, Back,
        Telefone, Sabado, Email, Pais, Fragil, DocumentoCobranca, CodigoMinuta, Telemovel,
        SegundaEntrega, DataEntregaAgendada, DevolucaoAssinado, SMS, Impressora, Etiquetadora,
        CodigoAT, Ano, TpDoc, Serie, NNUMDOC,
        NumeroCampos
    };

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    QString colunaMarca() const override { return QStringLiteral("CL20"); }
    void verificaDefinicoes(CDataAccess &bd) override;
    void escreve(EscritaExportacao &escrita) override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // "Ctt_20240311_093005.txt".
    static QString NomeFicheiro(const QDateTime &momento);
    // The text without the characters of codes 1 to 31.
    static QString RemoveCaracteresControlo(const QString &texto);
    // A customer telephone as the file takes it: blanks and dots removed; exactly nine digits,
    // or nothing.
    static QString LimpaTelefone(const QVariant &telefone);
    // The line of one list row. Raises QrxError naming the document and the field of a number
    // that cannot be written.
    static RegistoSeparado Linha(const QVector<QVariant> &linha);

private:
    DadosCTT m_definicoes;
};

} // namespace qrx
