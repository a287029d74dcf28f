#pragma once

#include <QByteArray>
#include <QString>

namespace qrx::mime {

// Printable ASCII only: such a text may stand in a header as it is.
bool soAsciiImprimivel(const QString &texto);

// A header text as RFC 2047 encoded words ("=?UTF-8?B?...?=", each at most 75 characters,
// folded with CRLF + space); a printable ASCII text is returned as it is.
QByteArray palavrasCodificadas(const QString &texto);

// A MIME parameter for any name: name*=UTF-8''<percent-encoded> (RFC 2231), split into
// name*0*, name*1*, ... when long, each piece on its own folded line; every piece starts
// with "; " after the folding.
QByteArray parametroEstendido(const QByteArray &nome, const QString &valor);

// A quoted parameter value for the same name in the RFC 2047 form that older readers use.
QByteArray parametroCodificado(const QByteArray &nome, const QString &valor);

// Base64 in lines of 76 characters, each ended by CRLF.
QByteArray base64EmLinhas(const QByteArray &dados);

} // namespace qrx::mime
