/*
 * Parses the arguments of journal, deliver and the dry-run options of export. valorDe takes a
 * value from --name=value or from the following argument, and moves i past that argument.
 * LeOpcoesHistorico and LeOpcoesEntrega check that every argument is a known option before they
 * read its value. RetiraOpcoesEnsaio instead picks out only its own options and leaves the rest
 * for export's other parsers. Each returns nothing and sets erro on a usage error.
 */
#include "OpcoesHistorico.h"

namespace qrx {

namespace {

// "--name value" or "--name=value"; false with erro when the value is missing.
bool valorDe(const QStringList &argumentos, int &i, QString &nome, QString &valor, QString &erro)
{
    // Callers check the option's name before calling, so this only splits off or fetches the
    // value; "--since=" yields an empty value.
    nome = argumentos.at(i);
    if (const auto igual = nome.indexOf(u'='); igual > 0) {
        valor = nome.mid(igual + 1);
        nome = nome.left(igual);
        return true;
    }
    if (i + 1 >= argumentos.size()) {
        erro = QStringLiteral("A opção %1 precisa de um valor.").arg(nome);
        return false;
    }
    valor = argumentos.at(++i);
    return true;
}

} // namespace

std::optional<OpcoesHistorico> LeOpcoesHistorico(const QStringList &argumentos, QString &erro)
{
    OpcoesHistorico opcoes;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            erro = QStringLiteral("Argumento inesperado: %1").arg(a);
            return std::nullopt;
        }
        // section takes the text before the first "=", so both --since D and --since=D give
        // "--since".
        const QString nomeSo = a.section(u'=', 0, 0);
        if (nomeSo != QLatin1String("--since") && nomeSo != QLatin1String("--doc")) {
            erro = QStringLiteral("Opção desconhecida: %1").arg(nomeSo);
            return std::nullopt;
        }
        QString nome;
        QString valor;
        if (!valorDe(argumentos, i, nome, valor, erro))
            return std::nullopt;
        if (nome == QLatin1String("--since")) {
            // A repeated --since or --doc overwrites the earlier value. With no arguments at all,
            // every document since any day is the result.
            opcoes.desde = QDate::fromString(valor, Qt::ISODate);
            if (!opcoes.desde.isValid()) {
                erro =
                    QStringLiteral("A opção --since precisa de uma data YYYY-MM-DD: %1").arg(valor);
                return std::nullopt;
            }
        } else {
            opcoes.documento = ChaveDocumento::deTexto(valor);
            if (!opcoes.documento) {
                erro =
                    QStringLiteral("A opção --doc precisa de TIPO/SÉRIE/NÚMERO/ANO: %1").arg(valor);
                return std::nullopt;
            }
        }
    }
    return opcoes;
}

std::optional<OpcoesEntrega> LeOpcoesEntrega(const QStringList &argumentos, QString &erro)
{
    OpcoesEntrega opcoes;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            erro = QStringLiteral("Argumento inesperado: %1").arg(a);
            return std::nullopt;
        }
        const QString nomeSo = a.section(u'=', 0, 0);
        if (nomeSo != QLatin1String("--run")) {
            erro = QStringLiteral("Opção desconhecida: %1").arg(nomeSo);
            return std::nullopt;
        }
        QString nome;
        QString valor;
        if (!valorDe(argumentos, i, nome, valor, erro))
            return std::nullopt;
        bool ok = false;
        opcoes.execucao = valor.toLongLong(&ok);
        if (!ok || opcoes.execucao < 1) {
            erro =
                QStringLiteral("A opção --run precisa do número de uma exportação do histórico: %1")
                    .arg(valor);
            return std::nullopt;
        }
    }
    if (opcoes.execucao < 1) {
        erro = QStringLiteral(
            "deliver: indique a exportação com --run N (o número que journal mostra).");
        return std::nullopt;
    }
    return opcoes;
}

std::optional<OpcoesEnsaio> RetiraOpcoesEnsaio(QStringList &argumentos, QString &erro)
{
    OpcoesEnsaio opcoes;
    QStringList restantes;
    // Arguments that are not these options are copied in order into restantes, so what export's
    // parsers see keeps its order.
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        const QString nomeSo = a.section(u'=', 0, 0);
        if (nomeSo == QLatin1String("--dry-run") || nomeSo == QLatin1String("--strict")) {
            // --dry-run= is refused even with an empty value, because the test is for the "="
            // itself.
            if (a.contains(u'=')) {
                erro = QStringLiteral("A opção %1 não leva valor.").arg(nomeSo);
                return std::nullopt;
            }
            (nomeSo == QLatin1String("--strict") ? opcoes.estrito : opcoes.ensaio) = true;
        } else if (nomeSo == QLatin1String("--dry-run-dir")) {
            QString nome;
            // valorDe moves i past the folder argument, so the folder never lands in restantes.
            if (!valorDe(argumentos, i, nome, opcoes.pasta, erro))
                return std::nullopt;
            if (opcoes.pasta.isEmpty()) {
                erro = QStringLiteral("A opção --dry-run-dir precisa de uma pasta.");
                return std::nullopt;
            }
            // A folder implies a dry run, so --dry-run-dir works without --dry-run.
            opcoes.ensaio = true;
        } else {
            restantes.append(a);
        }
    }
    // argumentos is replaced only on success; on any error the caller's list is left as it was.
    argumentos = restantes;
    return opcoes;
}

} // namespace qrx
