/*
 * Builds one message per listed setting whose stored value is longer than its field, quoting the
 * part that fits; the settings file is only read, never changed.
 */
#include "AvisosDefinicoes.h"

#include "ConfiguracaoFicheiro.h"
#include "TiposExportacao.h"

namespace qrx {

QStringList AvisosDefinicoesCortadas(const TipoExportacao &tipo, const QString &ficheiro)
{
    QStringList avisos;
    const ConfiguracaoFicheiro definicoes(ficheiro);
    for (const CampoDefinicao &campo : tipo.camposDefinicoes) {
        const QString valor = definicoes.le(campo.seccao, campo.chave);
        // Absent keys read as "" and pass, as does a value exactly the field's width; 12
        // characters in a 10-wide field give a warning quoting the first 10.
        if (valor.size() <= campo.largura)
            continue;
        avisos.append(
            QStringLiteral("A chave %1 da secção %2 do ficheiro de configuração %3 tem %4 "
                           "caracteres, mas o campo dos ficheiros só leva %5: fica \"%6\".")
                .arg(campo.chave, campo.seccao, ficheiro, QString::number(valor.size()),
                     QString::number(campo.largura), valor.left(campo.largura)));
    }
    return avisos;
}

} // namespace qrx
