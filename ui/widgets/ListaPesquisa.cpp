/*
 * Reads the stored query's rows through the stored connection and shows them in a modal
 * JanelaListaPesquisa. With no connection, or when the query throws QrxError, the error text goes
 * to a message box over parent and "" is returned without opening the list.
 */
#include "ListaPesquisa.h"

#include "InteraccaoJanela.h"
#include "JanelaListaPesquisa.h"

#include <Mensagem.h>
#include <QrxError.h>

namespace qrx {

QString ListaPesquisa::Mostra(QWidget *parent)
{
    Recordset linhas;
    try {
        if (!m_bd)
            throw QrxError(erros::ArgumentoInvalido, QStringLiteral("ListaPesquisa"),
                           QStringLiteral("A lista não tem ligação à base de dados."));
        m_bd->GetRecordset(QString(), m_query, linhas);
    } catch (const QrxError &erro) {
        InteraccaoJanela interaccao(parent);
        Mensagem(interaccao, erro.textoCompleto(), 2);
        return QString();
    }

    JanelaListaPesquisa janela(m_titulo, linhas, parent);
    // Closing or cancelling the list returns "" as well.
    if (janela.exec() != QDialog::Accepted)
        return QString();
    return janela.escolha();
}

} // namespace qrx
