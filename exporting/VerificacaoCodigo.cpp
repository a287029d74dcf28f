/*
 * Lists and acts on the characters the Windows-1252 files cannot hold. textoForaDoCodigo formats
 * them one per line. verificaCodigo applies the chosen VerificacaoCodigo policy through the
 * Interaccao and says whether the run may put its files in place.
 */
#include "VerificacaoCodigo.h"

#include <Interaccao.h>
#include <Mensagem.h>

#include <QStringList>

namespace qrx {

QString textoForaDoCodigo(const QList<CaracterForaCodigo> &caracteres, int maximo)
{
    QStringList linhas;
    // E.g. 23 characters with maximo 20 give 20 lines and "(e mais 3)".
    for (qsizetype i = 0; i < caracteres.size() && i < maximo; ++i)
        linhas.append(caracteres.at(i).descricao());
    if (caracteres.size() > maximo)
        linhas.append(QStringLiteral("(e mais %1)").arg(caracteres.size() - maximo));
    return linhas.join(u'\n');
}

bool verificaCodigo(VerificacaoCodigo politica, const QList<CaracterForaCodigo> &caracteres,
                    Interaccao &interaccao)
{
    // With nothing outside the code page, no policy shows a message.
    if (caracteres.isEmpty())
        return true;
    switch (politica) {
    case VerificacaoCodigo::Perguntar:
        // The question states the full count but lists at most 20 characters (the default maximo);
        // only a Sim answer lets the run go on.
        return interaccao.mensagem(
                   QStringLiteral(
                       "Os ficheiros têm %1 caracteres que o código de página dos parceiros "
                       "(Windows-1252) não tem; chegariam ao parceiro como \"?\":\n%2\n\n"
                       "Continuar a exportação?")
                       .arg(caracteres.size())
                       .arg(textoForaDoCodigo(caracteres)),
                   Interaccao::Icone::Pergunta, tituloPrograma(), Interaccao::Botoes::SimNao)
            == Interaccao::Sim;
    case VerificacaoCodigo::Avisar:
        // One warning per character, with no cut, so a long list means as many messages.
        for (const CaracterForaCodigo &c : caracteres)
            interaccao.mensagem(QStringLiteral("Escrito como \"?\" (o Windows-1252 não o tem): %1")
                                    .arg(c.descricao()),
                                Interaccao::Icone::Aviso, tituloPrograma());
        return true;
    case VerificacaoCodigo::Recusar:
        for (const CaracterForaCodigo &c : caracteres)
            interaccao.mensagem(
                QStringLiteral("O Windows-1252 não tem este carácter: %1").arg(c.descricao()),
                Interaccao::Icone::Critico, tituloPrograma());
        // The run is refused after every character has been told.
        return false;
    }
    // Reached only for a value outside the enumerators.
    return true;
}

} // namespace qrx
