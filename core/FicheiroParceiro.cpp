/*
 * Writes partner files by encoding each line into m_pendente and handing the bytes to a
 * LoteFicheiros, found through m_posicao, the writer's entry in it. The batch is either one the
 * writer owns (m_proprio) or one passed in. Calls go abre, then any number of writes, then
 * confirma or descarta. The first error stays in m_erro and makes every later write fail. The
 * batch calls soltaDoLote when it ends, which resets m_posicao to -1.
 */
#include "FicheiroParceiro.h"

#include "LoteFicheiros.h"
#include "RegistoFixo.h"
#include "RegistoSeparado.h"
#include "Windows1252.h"

#include <QDir>

namespace qrx {

namespace {

// Lines are gathered and written in blocks: thousands of short records, few system calls.
constexpr qsizetype TamanhoBloco = 64 * 1024;

} // namespace

FicheiroParceiro::FicheiroParceiro(QString caminho, Modo modo)
    : m_caminho(std::move(caminho)),
      m_modo(modo),
      m_proprio(std::make_unique<LoteFicheiros>()),
      m_lote(m_proprio.get())
{
}

FicheiroParceiro::FicheiroParceiro(LoteFicheiros &lote, QString caminho, Modo modo)
    : m_caminho(std::move(caminho)), m_modo(modo), m_lote(&lote)
{
}

FicheiroParceiro::~FicheiroParceiro()
{
    // After soltaDoLote, m_posicao is -1 and nothing is released.
    if (m_lote && m_posicao >= 0)
        m_lote->largaEscritor(m_posicao);
}

QString FicheiroParceiro::caminhoMostrado() const
{
    return QDir::toNativeSeparators(m_caminho);
}

void FicheiroParceiro::soltaDoLote(bool loteDestruido)
{
    m_aberto = false;
    m_posicao = -1;
    m_pendente.clear();
    if (loteDestruido)
        m_lote = nullptr;
}

bool FicheiroParceiro::estaAberto() const
{
    return m_aberto;
}

bool FicheiroParceiro::abre()
{
    // A second abre on an open writer changes nothing, and the counters keep their values.
    if (estaAberto())
        return true;
    m_erro.clear();
    m_linhas = 0;
    m_substituidos = 0;
    m_pendente.clear();
    if (!m_lote) {
        m_erro = QStringLiteral("Não foi possível criar o ficheiro \"%1\": o lote de ficheiros já terminou.")
                     .arg(caminhoMostrado());
        return false;
    }
    if (m_posicao >= 0) // confirmed into a batch still open: a new file of that name is refused
        m_lote->largaEscritor(m_posicao);
    // junta returns a negative position on failure and writes the reason into m_erro.
    m_posicao = m_lote->junta(m_caminho, m_modo == Modo::Acrescentar, this, m_erro);
    m_aberto = m_posicao >= 0;
    return m_aberto;
}

bool FicheiroParceiro::despeja()
{
    if (m_pendente.isEmpty())
        return true;
    const bool escrito = m_lote->escreve(m_posicao, m_pendente.constData(), m_pendente.size(), m_erro);
    // Pending bytes go even when the write fails; the error kept in m_erro stops later writes.
    m_pendente.clear();
    return escrito;
}

bool FicheiroParceiro::escreveLinha(const QString &linha)
{
    return escreve(linha, nullptr);
}

bool FicheiroParceiro::escreveLinha(const QString &linha, const CamposRegisto &campos)
{
    return escreve(linha, &campos);
}

bool FicheiroParceiro::escreveRegisto(const RegistoFixo &registo)
{
    return escreve(registo.texto(), &registo.campos());
}

bool FicheiroParceiro::escreveRegisto(const RegistoSeparado &registo)
{
    return escreve(registo.texto(), &registo.campos());
}

bool FicheiroParceiro::escreve(const QString &linha, const CamposRegisto *campos)
{
    if (!m_erro.isEmpty())
        return false;
    if (!estaAberto()) {
        m_erro = QStringLiteral("Não foi possível escrever no ficheiro \"%1\": o ficheiro não está aberto.")
                     .arg(caminhoMostrado());
        return false;
    }
    // This appends the encoded line and returns how many characters became "?".
    const qsizetype trocas = acrescentaWindows1252(linha, m_pendente);
    m_pendente += "\r\n";
    m_substituidos += trocas;
    ++m_linhas;
    m_lote->anotaLinha(m_posicao, linha, campos, trocas);
    // Bytes are handed to the batch once 64 KiB are pending. False here means that hand-off
    // failed.
    return m_pendente.size() < TamanhoBloco || despeja();
}

bool FicheiroParceiro::confirma()
{
    if (!estaAberto()) {
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("Não foi possível gravar o ficheiro \"%1\": o ficheiro não está aberto.")
                         .arg(caminhoMostrado());
        return false;
    }
    if (!m_erro.isEmpty()) {
        // A member's failure stays in its batch; a lone writer's file simply goes.
        if (m_proprio)
            m_proprio->descarta();
        m_aberto = false;
        return false;
    }
    // The writer is closed before the final flush, so it stays closed even when termina fails.
    m_aberto = false;
    if (!despeja() || !m_lote->termina(m_posicao, m_erro)) {
        if (m_proprio)
            m_proprio->descarta();
        return false;
    }
    // In a shared batch the file is now only complete; the batch's own confirma puts it in place.
    if (!m_proprio)
        return true;
    const bool gravado = m_proprio->confirma();
    if (!gravado)
        m_erro = m_proprio->errorString();
    return gravado;
}

void FicheiroParceiro::descarta()
{
    m_pendente.clear();
    if (m_proprio)
        m_proprio->descarta();
    else if (m_lote && m_posicao >= 0)
        m_lote->retiraEntrada(m_posicao);
    m_aberto = false;
}

} // namespace qrx
