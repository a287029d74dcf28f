/*
 * Implements the writing step handed to an exporter. Each file it makes is opened through the
 * run's LoteFicheiros and owned here until terminaFicheiros confirms it; documents written or
 * failed are assigned in the lot and listed for the run, and process numbers are gathered. Every
 * write failure raises QrxError with origin EscritaExportacao and the file's own error text.
 */
#include "EscritaExportacao.h"

#include <Interaccao.h>
#include <LoteFicheiros.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <RegistoFixo.h>
#include <RegistoSeparado.h>

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("EscritaExportacao");

} // namespace

EscritaExportacao::EscritaExportacao(CDataAccess &bd, const Recordset &linhas, QVector<int> escolhidas,
                                     QString pasta, QDateTime momento, LoteFicheiros &lote,
                                     Interaccao &interaccao)
    : m_bd(bd), m_linhas(linhas), m_escolhidas(std::move(escolhidas)), m_pasta(std::move(pasta)),
      m_momento(std::move(momento)), m_lote(lote), m_interaccao(interaccao)
{
}

EscritaExportacao::~EscritaExportacao() = default;

QString EscritaExportacao::caminhoDe(const QString &caminho) const
{
    // A relative name lands in the output folder: "exp.xlsx" with folder "/out" gives
    // "/out/exp.xlsx".
    return QDir::isAbsolutePath(caminho) ? caminho : QDir(m_pasta).filePath(caminho);
}

FicheiroParceiro &EscritaExportacao::criaFicheiro(const QString &caminho, FicheiroParceiro::Modo modo)
{
    auto ficheiro = std::make_unique<FicheiroParceiro>(m_lote, caminhoDe(caminho), modo);
    if (!ficheiro->abre())
        throw QrxError(erros::FicheiroInacessivel, Origem, ficheiro->errorString());
    // Owned by the list, so the reference returned stays valid as long as this object.
    m_ficheiros.push_back(std::move(ficheiro));
    return *m_ficheiros.back();
}

FicheiroParceiro &EscritaExportacao::criaFicheiroNovo(const QString &caminho)
{
    const QFileInfo existente(caminhoDe(caminho));
    // A link is checked too, since exists() follows it and a broken link reports false.
    if (existente.exists() || existente.isSymLink())
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       u"O ficheiro \"" % QDir::toNativeSeparators(existente.filePath())
                           % u"\" já existe (de outra exportação no mesmo segundo); não foi substituído. "
                             u"Repita a exportação.");
    return criaFicheiro(caminho);
}

QString EscritaExportacao::caminhoProdutor(const QString &caminho)
{
    const QString temporario = m_lote.caminhoTemporario(caminhoDe(caminho));
    // An empty path means the lot could give none; its error text says why.
    if (temporario.isEmpty())
        throw QrxError(erros::FicheiroInacessivel, Origem, m_lote.errorString());
    return temporario;
}

void EscritaExportacao::escreveLinha(FicheiroParceiro &ficheiro, const QString &linha)
{
    if (!ficheiro.escreveLinha(linha))
        throw QrxError(erros::FicheiroInacessivel, Origem, ficheiro.errorString());
}

void EscritaExportacao::escreveRegisto(FicheiroParceiro &ficheiro, const RegistoFixo &registo)
{
    if (!ficheiro.escreveRegisto(registo))
        throw QrxError(erros::FicheiroInacessivel, Origem, ficheiro.errorString());
}

void EscritaExportacao::escreveRegisto(FicheiroParceiro &ficheiro, const RegistoSeparado &registo)
{
    if (!ficheiro.escreveRegisto(registo))
        throw QrxError(erros::FicheiroInacessivel, Origem, ficheiro.errorString());
}

void EscritaExportacao::escrito(const ChaveDocumento &documento)
{
    // The lot is told first, so its files record the document before the run's list does.
    m_lote.atribui(documento);
    m_documentos.append(documento);
}

void EscritaExportacao::numeroProcesso(const ChaveDocumento &documento, const QString &numero)
{
    m_processos.append({documento, numero});
}

bool EscritaExportacao::ensaio() const
{
    return m_lote.ensaio();
}

void EscritaExportacao::falhou(const std::optional<ChaveDocumento> &documento, const QString &mensagem)
{
    // A failure without a document assigns nothing in the lot, but is still listed.
    if (documento)
        m_lote.atribui(*documento);
    m_falhas.append({documento, mensagem});
    // Told at once as critical under the program's title, so the person sees it before the run
    // ends.
    m_interaccao.mensagem(mensagem, Interaccao::Icone::Critico, tituloPrograma());
}

void EscritaExportacao::progresso(qint64 feitas)
{
    // The total is the count of chosen rows, not of all rows read.
    m_interaccao.progresso(feitas, m_escolhidas.size());
}

bool EscritaExportacao::terminaFicheiros(QString &erro)
{
    // Files are confirmed in the order made; the first that fails stops the loop, leaving later
    // ones unconfirmed, and erro is left untouched on success.
    for (const std::unique_ptr<FicheiroParceiro> &ficheiro : m_ficheiros) {
        if (!ficheiro->confirma()) {
            erro = ficheiro->errorString();
            return false;
        }
    }
    return true;
}

} // namespace qrx
