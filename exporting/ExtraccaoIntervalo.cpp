#include "ExtraccaoIntervalo.h"

#include "ExportadorIntervalo.h"
#include "FolhaCalculo.h"

#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <Relogio.h>
#include <SeccaoConfiguracao.h>

#include <QDir>

namespace qrx {

ExtraccaoIntervalo::ExtraccaoIntervalo(CDataAccess &bd, ExportadorIntervalo &exportador,
                                       Interaccao &interaccao, const Relogio &relogio)
    : m_bd(bd), m_exportador(exportador), m_interaccao(interaccao), m_relogio(relogio)
{
}

QString ExtraccaoIntervalo::textoConcluida()
{
    return QStringLiteral("Exportação concluida !");
}

QString ExtraccaoIntervalo::textoSemLinhas(const QDate &primeiro, const QDate &ultimo)
{
    return QStringLiteral("Não há vendas a exportar de %1 a %2; nenhum ficheiro foi escrito.")
        .arg(primeiro.toString(Qt::ISODate), ultimo.toString(Qt::ISODate));
}

void ExtraccaoIntervalo::conta(const QString &texto)
{
    m_interaccao.mensagem(texto, Interaccao::Icone::Critico, tituloPrograma());
}

std::optional<Recordset> ExtraccaoIntervalo::extrai(const QDate &primeiro, const QDate &ultimo)
{
    if (!primeiro.isValid() || !ultimo.isValid() || primeiro > ultimo) {
        conta(QStringLiteral("A data inicial (%1) não pode ser posterior à data final (%2).")
                  .arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")),
                       ultimo.toString(QStringLiteral("dd/MM/yyyy"))));
        return std::nullopt;
    }
    try {
        return m_exportador.GetRs(m_bd, primeiro, ultimo);
    } catch (const QrxError &erro) {
        conta(erro.textoCompleto());
    }
    return std::nullopt;
}

std::optional<QString>
ExtraccaoIntervalo::exporta(const std::function<void(const QString &)> &escritor)
{
    try {
        const QString caminho = QDir(PastaDestino(m_exportador.ficheiroConfiguracao()))
                                    .filePath(m_exportador.nomeFicheiro(m_relogio.agora()));
        escritor(caminho);
        Mensagem(m_interaccao, textoConcluida(), 1);
        return caminho;
    } catch (const QrxError &erro) {
        conta(erro.textoCompleto());
    }
    return std::nullopt;
}

std::optional<QString> ExtraccaoIntervalo::exporta(const Recordset &extracto)
{
    return exporta(
        [&extracto](const QString &caminho) { FolhaCalculo::escreve(caminho, extracto); });
}

} // namespace qrx
