/*
 * Parses the range form of export, --from D1 --to D2. PedeIntervalo lets executa choose this form
 * when either option appears. LeOpcoesIntervalo then requires both dates in YYYY-MM-DD and refuses
 * a range that runs backwards.
 */
#include "OpcoesIntervalo.h"

namespace qrx {

bool PedeIntervalo(const QStringList &argumentos)
{
    for (const QString &a : argumentos) {
        // Either option alone is enough, so an export with only --from still reaches
        // LeOpcoesIntervalo, which then reports the missing --to.
        if (a == QLatin1String("--from") || a.startsWith(QLatin1String("--from="))
            || a == QLatin1String("--to") || a.startsWith(QLatin1String("--to=")))
            return true;
    }
    return false;
}

std::optional<OpcoesIntervalo> LeOpcoesIntervalo(const QStringList &argumentos, QString &erro)
{
    OpcoesIntervalo opcoes;
    for (int i = 0; i < argumentos.size(); ++i) {
        QString nome = argumentos.at(i);
        QString valor;
        bool temValor = false;
        if (const auto igual = nome.indexOf(QLatin1Char('='));
            igual > 0 && nome.startsWith(QLatin1String("--"))) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
            temValor = true;
        }
        if (!nome.startsWith(QLatin1String("--"))) {
            erro = QStringLiteral("Argumento inesperado: %1").arg(nome);
            return std::nullopt;
        }
        if (nome != QLatin1String("--from") && nome != QLatin1String("--to")) {
            erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            return std::nullopt;
        }
        if (!temValor) {
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("A opção %1 precisa de um valor.").arg(nome);
                return std::nullopt;
            }
            valor = argumentos.at(++i);
        }
        // The same date check serves both options. A repeated option overwrites the earlier day.
        const QDate dia = QDate::fromString(valor, Qt::ISODate);
        if (!dia.isValid()) {
            erro = QStringLiteral("A opção %1 precisa de uma data YYYY-MM-DD: %2").arg(nome, valor);
            return std::nullopt;
        }
        (nome == QLatin1String("--from") ? opcoes.primeiro : opcoes.ultimo) = dia;
    }
    if (!opcoes.primeiro.isValid() || !opcoes.ultimo.isValid()) {
        erro =
            QStringLiteral("export: indique o intervalo com --from YYYY-MM-DD e --to YYYY-MM-DD.");
        return std::nullopt;
    }
    // Equal days pass, so --from D --to D is a range of one day.
    if (opcoes.primeiro > opcoes.ultimo) {
        erro = QStringLiteral("A data de --from (%1) é posterior à de --to (%2).")
                   .arg(opcoes.primeiro.toString(Qt::ISODate), opcoes.ultimo.toString(Qt::ISODate));
        return std::nullopt;
    }
    return opcoes;
}

} // namespace qrx
