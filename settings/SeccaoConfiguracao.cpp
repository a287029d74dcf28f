#include "SeccaoConfiguracao.h"

#include "ConfiguracaoFicheiro.h"
#include "InteiroConfiguracao.h"

#include <QrxError.h>

#include <QDir>
#include <QFileInfo>

namespace qrx {

namespace {

const QString seccao = QStringLiteral("Configuracao");
const QString chaveDirectoria = QStringLiteral("Directoria");
const QString chaveEAN = QStringLiteral("EAN");
const QString chaveTipo = QStringLiteral("Tipo de Exportacao");

} // namespace

QString LeDirectoria(const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).le(seccao, chaveDirectoria);
}

bool GravaDirectoria(const QString &valor, const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).grava(seccao, chaveDirectoria, valor);
}

QString PastaDestino(const QString &ficheiro)
{
    const QString pasta = LeDirectoria(ficheiro).trimmed();
    // Without a folder the files would land wherever the program happened to start.
    if (pasta.isEmpty())
        throw QrxError(erros::FicheiroInacessivel, QStringLiteral("Configuracao"),
                       QStringLiteral("A pasta de destino dos ficheiros não está definida "
                                      "(secção Configuracao, chave Directoria)."));
    return PastaDasDefinicoes(pasta, ficheiro);
}

QString PastaDasDefinicoes(const QString &pasta, const QString &ficheiro)
{
    const QString limpa = pasta.trimmed();
    if (limpa.isEmpty() || QDir::isAbsolutePath(limpa) || limpa.startsWith(QLatin1Char('\\')))
        return limpa;
    return QDir::cleanPath(QFileInfo(ficheiro).absoluteDir().filePath(limpa));
}

QString LeEAN(const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).le(seccao, chaveEAN);
}

bool GravaEAN(const QString &valor, const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).grava(seccao, chaveEAN, valor);
}

qint16 LeTipoExportacao(const QString &ficheiro)
{
    return InteiroConfiguracao(ConfiguracaoFicheiro(ficheiro).le(seccao, chaveTipo));
}

bool GravaTipoExportacao(qint16 tipo, const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).grava(seccao, chaveTipo, TextoInteiro(tipo));
}

} // namespace qrx
