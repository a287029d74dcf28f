/*
 * Maps each export type to a function that opens its processing window. Both registration and
 * lookup pass the type through tipoEfectivo first, so every out-of-range value shares the entry of
 * type 13. abre either runs the registered function or shows the "not available" message.
 */
#include "RegistoProcessamento.h"

#include <Interaccao.h>
#include <Mensagem.h>
#include <TipoExportacao.h>

namespace qrx {

void RegistoProcessamento::regista(int tipoExportacao, CriaJanela cria)
{
    // A second registration for the same effective type replaces the first; registering 20
    // replaces the function for 13.
    m_janelas[tipoEfectivo(tipoExportacao)] = std::move(cria);
}

bool RegistoProcessamento::registado(int tipoExportacao) const
{
    return m_janelas.count(tipoEfectivo(tipoExportacao)) > 0;
}

int RegistoProcessamento::tipoEfectivo(int tipoExportacao)
{
    // Examples: 5 stays 5, while -1 and 20 both become 13.
    return tipoExportacao >= 0 && tipoExportacao <= 13 ? tipoExportacao : 13;
}

QString RegistoProcessamento::textoNaoDisponivel(int tipoExportacao)
{
    const int tipo = tipoEfectivo(tipoExportacao);
    return QStringLiteral("O tipo de exportação %1 \"%2\" ainda não está disponível nesta versão.")
        .arg(QString::number(tipo), TextoTipoExportacao(tipo));
}

bool RegistoProcessamento::abre(int tipoExportacao, CDataAccess &bd, QMdiArea &area,
                                Interaccao &interaccao) const
{
    const auto janela = m_janelas.find(tipoEfectivo(tipoExportacao));
    if (janela == m_janelas.end()) {
        // Nothing is created or shown in the MDI area in this case.
        Mensagem(interaccao, textoNaoDisponivel(tipoExportacao), 1);
        return false;
    }
    janela->second(bd, area);
    return true;
}

} // namespace qrx
