// The connection-string reader (TextoLigacao, ParametrosLigacao) on strings from the input,
// and the round trip from the connection settings through the string the builder writes.
// Input: one byte (its low bit: SQLite or SQL Server), then UTF-8 text.
//   - the text as a connection string: its parts put together again give the text (less a
//     final ";"), and every key lookup and the driver parameters come out without fault;
//   - the text cut at zero bytes into provider, server, database, user, password and ODBC
//     driver: the string ConstrutorLigacao writes from them gives each value back, through
//     TextoLigacao::valor, through the property rule when no value holds a key's text, and
//     ParametrosLigacao sees the engine and the driver that were set.
#include "ApoioFuzz.h"

#include "ConfiguracaoLigacao.h"
#include "ConstrutorLigacao.h"
#include "ParametrosLigacao.h"
#include "TextoLigacao.h"

#include <QDir>
#include <QStringList>

using namespace qrx;
using namespace qrx::fuzz;

namespace {

const QStringList chaves{QStringLiteral("Provider"), QStringLiteral("Data Provider"),
                         QStringLiteral("Data Source"), QStringLiteral("Initial Catalog"),
                         QStringLiteral("User ID"), QStringLiteral("Password"),
                         QStringLiteral("ODBC Driver"), QStringLiteral("Command Timeout")};

void leTexto(const QString &texto)
{
    const TextoLigacao t(texto);
    const QString juntas = t.partes().join(u';');
    QRX_FUZZ_VERIFICA(juntas == texto || juntas + u';' == texto,
                      visivel(texto) + u" -> " + visivel(juntas));
    for (const QString &chave : chaves) {
        const QString valor = t.valor(chave);
        QRX_FUZZ_VERIFICA(t.contem(chave) || valor.isEmpty(), chave + u": " + visivel(texto));
        t.parte(chave + u'=');
    }
    ParametrosLigacao::de(texto);
}

void idaEVolta(bool sqlite, const QStringList &campos)
{
    const QString provider = campos.value(0);
    const QString servidor = campos.value(1);
    const QString base = campos.value(2);
    const QString utilizador = campos.value(3);
    const QString password = campos.value(4);
    const QString driver = campos.value(5);

    ConstrutorLigacao construtor;
    construtor.setProvider(provider);
    construtor.setMotor(sqlite ? MotorBaseDados::SQLite : MotorBaseDados::SQLServer);
    construtor.setServidor(servidor);
    construtor.setBaseDados(base);
    construtor.setUtilizador(utilizador);
    construtor.setPassword(password);
    construtor.setDriverOdbc(driver);
    const QString texto = construtor.TextoLigacao();
    const TextoLigacao t(texto);
    const ParametrosLigacao p = ParametrosLigacao::de(texto);

    QList<std::pair<QString, QString>> esperados{{QStringLiteral("Provider"), provider}};
    if (sqlite) {
        esperados.append({QStringLiteral("Data Source"), base});
        QRX_FUZZ_VERIFICA(p.motor == Dialecto::Motor::SQLite, visivel(texto));
        QRX_FUZZ_VERIFICA(p.ficheiro == (base.isEmpty() ? QString() : QDir::cleanPath(base)),
                          visivel(texto) + u" -> " + visivel(p.ficheiro));
    } else {
        esperados.append({{QStringLiteral("Data Source"), servidor},
                          {QStringLiteral("Initial Catalog"), base},
                          {QStringLiteral("User ID"), utilizador},
                          {QStringLiteral("Password"), password}});
        if (!driver.isEmpty())
            esperados.append({QStringLiteral("ODBC Driver"), driver});
        QRX_FUZZ_VERIFICA(p.motor == Dialecto::Motor::SQLServer, visivel(texto));
        QRX_FUZZ_VERIFICA(p.controladorOdbc
                              == (driver.isEmpty() ? ParametrosLigacao::controladorOdbcPorOmissao()
                                                   : driver),
                          visivel(texto) + u" -> " + visivel(p.controladorOdbc));
    }

    // The property rule takes the first part that holds the key's text anywhere, so it gives
    // the value back only when no value holds a key.
    bool semChaves = true;
    for (const QString &valor : campos)
        for (const QString &chave : chaves)
            semChaves = semChaves && !valor.contains(chave + u'=');
    for (const auto &[chave, valor] : esperados) {
        QRX_FUZZ_VERIFICA(t.valor(chave) == valor,
                          chave + u": " + visivel(valor) + u" -> " + visivel(texto) + u" -> "
                              + visivel(t.valor(chave)));
        if (semChaves && chave != QLatin1String("Provider"))
            QRX_FUZZ_VERIFICA(t.parte(chave + u'=') == valor,
                              chave + u": " + visivel(valor) + u" -> " + visivel(texto) + u" -> "
                                  + visivel(t.parte(chave + u'=')));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    const QString texto = QString::fromUtf8(bytes(dados + 1, tamanho - 1));
    leTexto(texto);
    idaEVolta(dados[0] & 1, texto.split(QChar(0)));
    return 0;
}
