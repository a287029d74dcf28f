#pragma once

#include <QByteArray>
#include <QString>

namespace qrx::testes {

// Lines of 100 bytes (98 characters and CR LF) that name their file and number: a file cut
// short, or another file's bytes, shows at once.
inline QByteArray conteudoTeste(const QString &nome, qint64 bytes)
{
    QByteArray conteudo;
    for (qint64 i = 0; i * 100 < bytes; ++i)
        conteudo += QString(nome + u';' + QString::number(i).rightJustified(6, u'0') + u';')
                        .leftJustified(98, u'x')
                        .toLatin1()
                    + "\r\n";
    return conteudo;
}

} // namespace qrx::testes
