#pragma once

#include "ExportadorUrbanos.h"

#include <RegistoFixo.h>

namespace qrx {

// The Urbanos files (export type 3): the fixed-width delivery-note file
// "<company>_DN_<yyyymmddhhMMss>_SP" (L01 per document, L02 per line, the L03 trailer), the
// article-master file "<company>_MM_..._SP" (PC1 and PC2 per line, the PC9 trailer) and the
// control file; the three uploaded by SFTP, then the control file opened.
class cl_urbanos : public ExportadorUrbanos {
public:
    PedidoEntrega entrega(const ResultadoExportacao &resultado) const override;

    static QString NomeGuias(const QString &empresa, const QDateTime &momento);
    static QString NomeArtigos(const QString &empresa, const QDateTime &momento);

    // The records, as the files hold them (exact lengths, trailing spaces kept), with their
    // fields named for the preview and the code-page check.
    static RegistoFixo RegistoFIL(const QString &empresa, const QString &conteudo,
                                  const QDateTime &momento);
    static RegistoFixo RegistoL01(const Documento &documento, const DadosUrbanos &definicoes);
    static RegistoFixo RegistoL02(const Documento &documento, const Linha &linha, int item,
                                  const DadosUrbanos &definicoes);
    static RegistoFixo RegistoPC1(const Linha &linha);
    static RegistoFixo RegistoPC2(const Linha &linha);
    static RegistoFixo RegistoL03(int linhas, int documentos, const QDateTime &momento,
                                  const QString &empresa);
    static RegistoFixo RegistoPC9(int linhas, const QDateTime &momento, const QString &empresa);

protected:
    void abreFicheiros(EscritaExportacao &escrita) override;
    void escreveDocumento(EscritaExportacao &escrita, const Documento &documento) override;
    void fechaFicheiros(EscritaExportacao &escrita) override;
    QString nomeClasse() const override { return QStringLiteral("cl_urbanos"); }

private:
    FicheiroParceiro *m_guias = nullptr;
    FicheiroParceiro *m_artigos = nullptr;
    int m_linhas = 0;
    int m_documentos = 0;
};

} // namespace qrx
