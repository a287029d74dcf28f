/*
 * Turns RTF code-page numbers into text. descodificaPaginaCodigo decodes bytes by code page, and
 * paginaCodigoDoConjunto maps a font's character-set number to the code page to hand it.
 */
#include "PaginaCodigo.h"

#include "Windows1252.h"

#include <QStringDecoder>

namespace qrx {

QString descodificaPaginaCodigo(const QByteArray &bytes, int paginaCodigo)
{
    if (bytes.isEmpty())
        return QString();
    if (paginaCodigo == 65001)
        return QString::fromUtf8(bytes);
    // Any code page other than 1252 tries the codec "windows-N" first and then "CPN"; for example,
    // 1251 tries "windows-1251". When neither codec exists, or the number is zero or negative, the
    // bytes fall through to the Windows-1252 decoder.
    if (paginaCodigo != 1252 && paginaCodigo > 0) {
        QStringDecoder descodificador(QByteArray("windows-" + QByteArray::number(paginaCodigo)).constData());
        if (!descodificador.isValid())
            descodificador = QStringDecoder(QByteArray("CP" + QByteArray::number(paginaCodigo)).constData());
        if (descodificador.isValid())
            return descodificador.decode(bytes);
    }
    return descodificaWindows1252(bytes);
}

int paginaCodigoDoConjunto(int conjunto)
{
    switch (conjunto) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    // Sets not listed here give 0 as well.
    default: return 0;
    }
}

} // namespace qrx
