/*
 * Writes every document of a batch into one file, named by FicheiroSaida in the destination
 * folder, using the VarianteRorovuzo chosen by the subclass. LimpaFicheiro decides whether the
 * first open replaces the file or appends to it. AbreFicheiroDestino opens the file once, and each
 * Gera_Ficheiro appends a header and a detail record per line of one document. TerminaLote
 * confirms the file and then the batch, and it discards both when either confirmation fails.
 */
#include "Edi_Rorovuzo.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "FicheiroParceiro.h"
#include "Interaccao.h"
#include "LoteFicheiros.h"
#include "Mensagem.h"
#include "QrxError.h"
#include "Recordset.h"
#include "RegistosRorovuzo.h"
#include "VarianteRorovuzo.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace qrx {

// Only a lines statement is given, with ColunaNumeroDocumento as its number column; the header is
// built from that document's first line.
Edi_Rorovuzo::Edi_Rorovuzo(const VarianteRorovuzo &variante, Interaccao &interaccao)
    : m_variante(variante), m_interaccao(interaccao), m_documentos([this] {
          return BlocoDocumentos::Consulta{SelectDocumento(m_variante, LigacaoDados()->dialecto()),
                                           ColunaNumeroDocumento};
      })
{
}

Edi_RorovuzoVaziveru::Edi_RorovuzoVaziveru(Interaccao &interaccao)
    : Edi_Rorovuzo(varianteVaziveru(), interaccao)
{
}

Edi_RorovuzoLoja::Edi_RorovuzoLoja(Interaccao &interaccao) : Edi_Rorovuzo(varianteLoja(), interaccao)
{
}

Edi_Rorovuzo::~Edi_Rorovuzo() = default;

QString Edi_Rorovuzo::caminhoFicheiro() const
{
    return QDir(Ficheiros_Destino()).filePath(FicheiroSaida());
}

void Edi_Rorovuzo::LimpaFicheiro()
{
    // A batch started before and never ended has nothing to keep.
    m_ficheiro.reset();
    // Without a rehearsal, m_substituiFicheiro is true only when an old file exists and cannot be
    // removed. The first open then replaces that file instead of appending to it.
    const QString caminho = caminhoFicheiro();
    // A rehearsal deletes nothing: its file replaces the old one as the deletion would.
    if (lote().ensaio())
        m_substituiFicheiro = true;
    else
        m_substituiFicheiro = QFile::exists(caminho) && !QFile::remove(caminho);
}

void Edi_Rorovuzo::mostraErro(const QString &textoErro, const QString &funcao)
{
    // The run's failure says what the person was told, the function included.
    const QString texto = textoErroNaFuncao(textoErro, funcao, u"Módulo de classe " + m_variante.nomeClasse);
    setUltimoErro(texto);
    m_interaccao.mensagem(texto, Interaccao::Icone::Nenhum, tituloPrograma(), Interaccao::Botoes::Ok);
}

bool Edi_Rorovuzo::AbreFicheiroDestino()
{
    // The file is opened once per batch, and every later document of the batch writes through the
    // same object.
    if (m_ficheiro)
        return true;
    auto ficheiro = std::make_unique<FicheiroParceiro>(lote(), caminhoFicheiro(),
                                                       m_substituiFicheiro
                                                           ? FicheiroParceiro::Modo::Substituir
                                                           : FicheiroParceiro::Modo::Acrescentar);
    if (ficheiro->abre()) {
        m_ficheiro = std::move(ficheiro);
        return true;
    }
    setUltimoErro(ficheiro->errorString());
    MensagemFicheiroDestino(m_interaccao, ficheiro->errorString());
    return false;
}

void Edi_Rorovuzo::AnunciaDocumentos(const QList<ChaveDocumento> &documentos)
{
    m_documentos.anuncia(documentos);
}

bool Edi_Rorovuzo::Gera_Ficheiro()
{
    const QString funcao = QStringLiteral("Gera_Ficheiro");
    if (!LigacaoDados()) {
        mostraErro(QrxError(erros::FalhaGeral, m_variante.nomeClasse,
                            QStringLiteral("Sem ligação à base de dados."))
                       .textoCompleto(),
                   funcao);
        return false;
    }

    // Database failures belong to the caller, who names the document.
    const BlocoDocumentos::Intervalo intervalo = m_documentos.linhasDe(*LigacaoDados(), chave());
    Recordset &linhas = m_documentos.linhas();

    QList<RegistoFixo> registos;
    CabecalhoDetalhes documento;
    bool cabecalhoFalhou = false;
    try {
        for (int posicao = intervalo.inicio; posicao < intervalo.fim; ++posicao) {
            // Moving the recordset makes ProcessaHeader, cabecalhoDetalhes and ProcessaDetalhe all
            // read the current line.
            linhas.move(posicao);
            // The header is built from the first line only, and documento carries its details to
            // every detail record of the document.
            if (registos.isEmpty()) {
                try {
                    registos.append(ProcessaHeader(linhas));
                } catch (const QrxError &erro) {
                    mostraErro(erro.textoCompleto(), QStringLiteral("ProcessaHeader"));
                    cabecalhoFalhou = true;
                    break;
                }
                documento = cabecalhoDetalhes(linhas);
            }
            try {
                registos.append(ProcessaDetalhe(linhas, documento, m_variante, m_interaccao));
            } catch (const QrxError &erro) {
                mostraErro(erro.textoCompleto(), QStringLiteral("ProcessaDetalhe"));
            }
        }
    } catch (const QrxError &erro) {
        mostraErro(erro.textoCompleto(), funcao);
        return false;
    }
    // Without its header a document's details would be read as the previous document's.
    if (cabecalhoFalhou)
        return false;
    // A document with no lines in its range writes nothing and does not open the file.
    if (registos.isEmpty())
        return true;

    // A file that cannot be opened skips this document; the next one tries again.
    if (!AbreFicheiroDestino())
        return false;
    for (const RegistoFixo &registo : std::as_const(registos)) {
        if (!m_ficheiro->escreveRegisto(registo)) {
            // The batch's file is lost: nothing of this run can be put in place any more.
            const QString motivo = m_ficheiro->errorString();
            m_ficheiro.reset();
            lote().descarta();
            throw QrxError(erros::FicheiroInacessivel, m_variante.nomeClasse, motivo);
        }
    }
    return true;
}

bool Edi_Rorovuzo::TerminaLote()
{
    if (!m_ficheiro)
        return true;
    // Moved out of m_ficheiro, so the member is empty whatever the outcome, and the next batch
    // opens a new file.
    const std::unique_ptr<FicheiroParceiro> ficheiro = std::move(m_ficheiro);
    // The batch is confirmed only after the file is, because && stops at the first failure.
    if (ficheiro->confirma() && lote().confirma()) {
        // Once the batch is in place, later batches of this object append to the file unless
        // LimpaFicheiro is called again.
        m_substituiFicheiro = false;
        return true;
    }
    // The file's own error is preferred, and the batch's error is used when the file reports none.
    const QString erro =
        ficheiro->errorString().isEmpty() ? lote().errorString() : ficheiro->errorString();
    lote().descarta();
    mostraErro(QrxError(erros::FicheiroInacessivel, m_variante.nomeClasse, erro).textoCompleto(),
               QStringLiteral("FechaFicheiro"));
    return false;
}

} // namespace qrx
