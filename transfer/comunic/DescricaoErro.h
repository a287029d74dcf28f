#pragma once

#include <QString>

namespace qrx {

// One problem of a transfer in the three forms the Erro event carries: plain text for a
// message box, an HTML fragment and an XML element for callers that log or forward it.
struct DescricaoErro {
    int numero = 0;
    QString texto;
    QString html;
    QString xml;

    // detalhe: what the server or libcurl said ("" when nothing); ficheiro: the local file
    // concerned ("" when none).
    static DescricaoErro cria(int numero, const QString &mensagem, const QString &detalhe = {},
                              const QString &ficheiro = {});
};

} // namespace qrx
