/*
 * Builds the program's titles and the texts of its message boxes, and shows the boxes through the
 * Interaccao it is given, which owns the dialog itself. Texts are joined with QStringBuilder and
 * either returned to the caller or passed to Interaccao::mensagem.
 */
#include "Mensagem.h"

#include "QrxError.h"
#include "VersaoPrograma.h"

#include <QStringBuilder>

namespace qrx {

QString tituloPrograma()
{
    return QStringLiteral("qrxEDI");
}

QString tituloProgramaVersao()
{
    return tituloPrograma() % u" - Versão " % VersaoPrograma();
}

Interaccao::Resposta Mensagem(Interaccao &interaccao, const QString &texto, qint16 tipo)
{
    Interaccao::Icone icone;
    switch (tipo) {
    case 0: icone = Interaccao::Icone::Aviso; break;
    case 1: icone = Interaccao::Icone::Informacao; break;
    case 2: icone = Interaccao::Icone::Critico; break;
    // A kind outside 0 to 2 shows no box at all, and the caller gets Interaccao::Nenhuma as if no
    // button had been pressed.
    default: return Interaccao::Nenhuma;
    }
    return interaccao.mensagem(texto, icone, QStringLiteral("EDI"), Interaccao::Botoes::Ok);
}

QString textoErroNaFuncao(const QString &textoErro, const QString &funcao, const QString &lugar)
{
    return textoErro % u"\r\nNa função " % funcao % u" do " % lugar;
}

void MensagemFicheiroDestino(Interaccao &interaccao, const QString &motivo)
{
    interaccao.mensagem(u"Erro:" % QString::number(erros::FicheiroInacessivel) % u"\r\n" % motivo,
                        Interaccao::Icone::Critico, QStringLiteral("Abertura do ficheiro destino"));
}

} // namespace qrx
