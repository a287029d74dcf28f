/*
 * Reads and writes the three keys of the Configuracao section, each call opening the given file
 * through ConfiguracaoFicheiro. It also derives the output folder and the export type from them
 * and raises QrxError when a stored value cannot be used.
 */
#include "SeccaoConfiguracao.h"

#include "ConfiguracaoFicheiro.h"
#include "InteiroConfiguracao.h"
#include "TiposExportacao.h"

#include <QrxError.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace qrx {

namespace {

// Section and key names exactly as they appear in the file; the export type key contains spaces.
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
    // A path that starts with a backslash is returned unchanged, like an absolute one.
    if (QDir::isAbsolutePath(pasta) || pasta.startsWith(QLatin1Char('\\')))
        return pasta;
    // Example: the file C:/cfg/app.ini with Directoria set to ../saida gives C:/saida after
    // cleanPath.
    return QDir::cleanPath(QFileInfo(ficheiro).absoluteDir().filePath(pasta));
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
    // procura returns nothing for an absent key, so only absence returns 0; a blank value goes on
    // and fails.
    const std::optional<QString> texto = ConfiguracaoFicheiro(ficheiro).procura(seccao, chaveTipo);
    if (!texto)
        return 0;
    if (const std::optional<qint16> tipo = InteiroConfiguracaoValido(*texto))
        return *tipo;
    // Parsed again only to pick the error: a number must have been out of range (Overflow), and
    // anything else, blank included, is ValorInvalido.
    bool numerico = false;
    QLocale().toDouble(texto->trimmed(), &numerico);
    throw QrxError(
        numerico ? erros::Overflow : erros::ValorInvalido, QStringLiteral("LeTipoExportacao"),
        QStringLiteral("O tipo de exportação \"%1\" do ficheiro de configuração %2 (secção "
                       "Configuracao, chave Tipo de Exportacao) não é válido: indique um "
                       "número de 0 a %3.")
            .arg(*texto, ficheiro, QString::number(NumeroTiposExportacao - 1)));
}

bool GravaTipoExportacao(qint16 tipo, const QString &ficheiro)
{
    return ConfiguracaoFicheiro(ficheiro).grava(seccao, chaveTipo, TextoInteiro(tipo));
}

} // namespace qrx
