/*
 * Builds the three forms of an error from one number, a message, an optional detail and an
 * optional file. The forms are plain text lines, an HTML fragment with every given text escaped,
 * and a lone XML element written without a document declaration.
 */
#include "DescricaoErro.h"

#include <QXmlStreamWriter>

namespace qrx {

DescricaoErro DescricaoErro::cria(int numero, const QString &mensagem, const QString &detalhe,
                                  const QString &ficheiro)
{
    DescricaoErro d;
    d.numero = numero;

    d.texto = mensagem;
    // An empty file or detail adds nothing in any of the three forms, so no blank line or empty
    // element appears.
    if (!ficheiro.isEmpty())
        d.texto += u"\nFicheiro: " % ficheiro;
    if (!detalhe.isEmpty())
        d.texto += u"\n" % detalhe;

    d.html = u"<p><b>Erro " % QString::number(numero) % u"</b>: " % mensagem.toHtmlEscaped()
        % u"</p>";
    if (!ficheiro.isEmpty())
        d.html += u"<p>Ficheiro: " % ficheiro.toHtmlEscaped() % u"</p>";
    if (!detalhe.isEmpty())
        d.html += u"<p>" % detalhe.toHtmlEscaped() % u"</p>";

    QXmlStreamWriter xml(&d.xml);
    xml.writeStartElement(QStringLiteral("erro"));
    xml.writeAttribute(QStringLiteral("numero"), QString::number(numero));
    xml.writeTextElement(QStringLiteral("descricao"), mensagem);
    if (!ficheiro.isEmpty())
        xml.writeTextElement(QStringLiteral("ficheiro"), ficheiro);
    if (!detalhe.isEmpty())
        xml.writeTextElement(QStringLiteral("detalhe"), detalhe);
    xml.writeEndElement();
    return d;
}

} // namespace qrx
