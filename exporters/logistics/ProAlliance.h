#pragma once

#include <CDataAccess.h>
#include <ChaveDocumento.h>
#include <ExportadorLista.h>
#include <SeccoesExportacao.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qrx {

class Dialecto;

// The logistics operator's stock files (export type 4): the day's shipments and warehouse
// transfers, each ticked document given its process number and written, line by line, to the
// stock-in file "edi<delegation><postal code><yyyymmddhhMMss>.txt" and the stock-out file
// "recolha..." in the output folder; both files and the PDF attached to each document are
// uploaded by FTP. Process numbers are given inside the run's transaction, so a run that fails
// leaves neither files nor numbers.
class ProAlliance : public ExportadorLista {
public:
    // The fields of the list, in order.
    enum Campo { Sel, Tipo, Numero, Codigo, Nome, Processo, PDF, Total, Serie, Ano, NumeroCampos };

    Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) override;
    CamposLista campos() const override;
    // Documents are told apart by their process number, never marked.
    QString colunaMarca() const override { return {}; }
    void verificaDefinicoes(CDataAccess &bd) override;
    bool escreveNaBase() const override { return true; }
    void escreve(EscritaExportacao &escrita) override;
    PedidoEntrega entrega(const ResultadoExportacao &resultado) const override;
    // The operator's field names of the stock-in and stock-out records in words.
    QString descricaoCampo(const QString &campo) const override;
    TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const override;

    // The settings the last list was made with.
    const DadosProAlliance &definicoes() const { return m_definicoes; }

    // The statement that reads the documents' lines for both files.
    static Instrucao ConsultaLinhas(const Dialecto &dialecto,
                                    const QList<ChaveDocumento> &documentos);

    static QString NomeEntradas(const DadosProAlliance &definicoes, const QDateTime &momento);
    static QString NomeSaidas(const DadosProAlliance &definicoes, const QDateTime &momento);

    // The value rules of both records. FormataNumero and FormataData raise QrxError 13 for a
    // value that is no number / no date; `campo` names it in the message.
    static QString FormataNumero(const QVariant &valor, int largura,
                                 const QString &campo = QString());
    static QString FormataData(const QVariant &valor, const QString &campo = QString());
    static QString LimpaObservacoes(const QString &texto);
    static QString CodigoPais(const QString &texto);
    static QString LimpaCodigoPostal(const QString &texto);

private:
    DadosProAlliance m_definicoes;
    bool m_lida = false;
    // Of the last run: whether any document was chosen, and the attachments to upload.
    bool m_podeEnviar = false;
    QStringList m_anexos;
};

} // namespace qrx
