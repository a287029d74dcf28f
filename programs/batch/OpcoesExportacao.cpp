/*
 * Parses the selection form of export, which names a document type, a series and a year, with
 * optional number, date and customer ranges. PedeExportacaoDocumentos lets executa choose this
 * form whenever --doc-type appears. LeOpcoesExportacaoDocumentos accepts --name=value or --name
 * value, validates each value as it comes, and records which of the three required options were
 * seen. Repeating an option overwrites its earlier value.
 */
#include "OpcoesExportacao.h"

namespace qrx {

namespace {

bool inteiro(const QString &texto)
{
    // The text must convert to a qlonglong; an empty string fails. The number itself is discarded,
    // and only the check is used.
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

// "A:B" with both parts present.
std::optional<std::pair<QString, QString>> intervalo(const QString &texto)
{
    // Exactly one colon is accepted: "1:9" is taken, while "1:2:3", ":9" and "1:" are refused.
    const QStringList partes = texto.split(QLatin1Char(':'));
    if (partes.size() != 2 || partes.at(0).isEmpty() || partes.at(1).isEmpty())
        return std::nullopt;
    return std::pair{partes.at(0), partes.at(1)};
}

} // namespace

bool PedeExportacaoDocumentos(const QStringList &argumentos)
{
    for (const QString &a : argumentos)
        if (a == QLatin1String("--doc-type") || a.startsWith(QLatin1String("--doc-type=")))
            return true;
    return false;
}

std::optional<OpcoesExportacaoDocumentos> LeOpcoesExportacaoDocumentos(const QStringList &argumentos,
                                                                       QString &erro)
{
    OpcoesExportacaoDocumentos opcoes;
    bool temTipo = false;
    bool temSerie = false;
    bool temAno = false;
    for (int i = 0; i < argumentos.size(); ++i) {
        QString nome = argumentos.at(i);
        QString valor;
        // The list is static, so it is built once and shared by every call.
        static const QStringList conhecidas{
            QStringLiteral("--doc-type"), QStringLiteral("--series"),
            QStringLiteral("--year"),     QStringLiteral("--numbers"),
            QStringLiteral("--dates"),    QStringLiteral("--customers")};
        const auto igual = nome.indexOf(QLatin1Char('='));
        // The name is checked against the known options before any value is taken, so an unknown
        // option is reported as unknown, not as lacking a value.
        if (nome.startsWith(QLatin1String("--"))
            && !conhecidas.contains(igual > 0 ? nome.left(igual) : nome)) {
            erro =
                QStringLiteral("Opção desconhecida: %1").arg(igual > 0 ? nome.left(igual) : nome);
            return std::nullopt;
        }
        if (igual > 0 && nome.startsWith(QLatin1String("--"))) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
        } else if (nome.startsWith(QLatin1String("--"))) {
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("A opção %1 precisa de um valor.").arg(nome);
                return std::nullopt;
            }
            // The next argument becomes the value even if it starts with "--".
            valor = argumentos.at(++i);
        } else {
            erro = QStringLiteral("Argumento inesperado: %1").arg(nome);
            return std::nullopt;
        }

        if (nome == QLatin1String("--doc-type")) {
            if (valor.trimmed().isEmpty()) {
                erro = QStringLiteral("A opção --doc-type precisa do código do tipo de documento.");
                return std::nullopt;
            }
            opcoes.tipoDocumento = valor.trimmed();
            temTipo = true;
        } else if (nome == QLatin1String("--series") || nome == QLatin1String("--year")) {
            if (!inteiro(valor)) {
                erro = QStringLiteral("A opção %1 precisa de um número inteiro: %2").arg(nome, valor);
                return std::nullopt;
            }
            if (nome == QLatin1String("--series")) {
                // The series and the year are kept as the text given once they pass the integer
                // check, so "007" stays "007".
                opcoes.serie = valor;
                temSerie = true;
            } else {
                opcoes.ano = valor;
                temAno = true;
            }
        } else if (nome == QLatin1String("--numbers")) {
            const auto n = intervalo(valor);
            if (!n || !inteiro(n->first) || !inteiro(n->second)) {
                erro = QStringLiteral("A opção --numbers precisa de N1:N2 (números inteiros): %1").arg(valor);
                return std::nullopt;
            }
            opcoes.numeros = n;
        } else if (nome == QLatin1String("--dates")) {
            const auto d = intervalo(valor);
            // When the range itself is malformed both dates stay null, so one message covers a bad
            // shape and a bad date alike.
            const QDate inicio = d ? QDate::fromString(d->first, Qt::ISODate) : QDate();
            const QDate fim = d ? QDate::fromString(d->second, Qt::ISODate) : QDate();
            if (!inicio.isValid() || !fim.isValid()) {
                erro = QStringLiteral("A opção --dates precisa de D1:D2 (datas YYYY-MM-DD): %1").arg(valor);
                return std::nullopt;
            }
            opcoes.datas = std::pair{inicio, fim};
        } else if (nome == QLatin1String("--customers")) {
            // Customer codes are checked only for the A:B shape, not for being numbers.
            const auto c = intervalo(valor);
            if (!c) {
                erro = QStringLiteral("A opção --customers precisa de C1:C2: %1").arg(valor);
                return std::nullopt;
            }
            opcoes.clientes = c;
        }
    }
    // Only the type, series and year are required. Each range that is left out stays std::nullopt.
    if (!temTipo || !temSerie || !temAno) {
        erro = QStringLiteral("export precisa de --doc-type, --series e --year.");
        return std::nullopt;
    }
    return opcoes;
}

} // namespace qrx
