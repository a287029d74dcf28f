/*
 * Keeps an SSH public host key as its wire-form blob plus the type name read from the blob's first
 * field. The constructor stores a blob only when that field parses, so a non-null key always has a
 * type. deTexto turns the "type base64" text of key files into such a key, and impressaoDigital
 * hashes the stored bytes.
 */
#include "ChaveServidor.h"

#include <QCryptographicHash>
#include <QStringList>

namespace qrx {

namespace {

// The first field of the blob: a big-endian 32-bit length and the type name.
QString tipoEmbutido(const QByteArray &blob)
{
    if (blob.size() < 4)
        return {};
    const auto *b = reinterpret_cast<const unsigned char *>(blob.constData());
    const quint32 comprimento = (quint32(b[0]) << 24) | (quint32(b[1]) << 16)
        | (quint32(b[2]) << 8) | quint32(b[3]);
    // The name must be 1 to 64 bytes long and must fit after the prefix: 00 00 00 0B announces 11
    // bytes, so the blob needs at least 15.
    if (comprimento == 0 || comprimento > 64 || comprimento > quint32(blob.size() - 4))
        return {};
    const QByteArray nome = blob.mid(4, qsizetype(comprimento));
    for (char c : nome) {
        if (c <= ' ' || c > '~')
            return {};
    }
    return QString::fromLatin1(nome);
}

} // namespace

ChaveServidor::ChaveServidor(QByteArray blob)
{
    const QString tipo = tipoEmbutido(blob);
    if (tipo.isEmpty())
        return;
    m_blob = std::move(blob);
    m_tipo = tipo;
}

ChaveServidor ChaveServidor::deTexto(const QString &texto)
{
    // simplified() collapses runs of whitespace, so field 0 is the type, field 1 is the base64 and
    // any comment after them is ignored.
    const QStringList campos = texto.simplified().split(u' ');
    if (campos.size() < 2)
        return {};
    const auto decifrado = QByteArray::fromBase64Encoding(
        campos.at(1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decifrado)
        return {};
    ChaveServidor chave(*decifrado);
    if (chave.isNull() || chave.tipo() != campos.at(0))
        return {};
    return chave;
}

QString ChaveServidor::impressaoDigital() const
{
    if (isNull())
        return {};
    // SHA-256 gives 32 bytes, which make 44 base64 characters; dropping the final "=" leaves 43.
    const QByteArray resumo = QCryptographicHash::hash(m_blob, QCryptographicHash::Sha256);
    return u"SHA256:"
        % QString::fromLatin1(resumo.toBase64(QByteArray::Base64Encoding
                                              | QByteArray::OmitTrailingEquals));
}

} // namespace qrx
