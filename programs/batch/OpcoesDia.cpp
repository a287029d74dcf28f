/*
 * Parses the arguments of list and export when they name a day. PedeDia looks for --date so that
 * executa can choose this parser. LeOpcoesDia then reads --date, --include-sent and, for export
 * only, repeated --doc keys into an OpcoesDia. A day is required.
 */
#include "OpcoesDia.h"

namespace qrx {

bool PedeDia(const QStringList &argumentos)
{
    // Any argument counts, wherever it stands, whether --date is written alone or as --date=D.
    for (const QString &a : argumentos)
        if (a == QLatin1String("--date") || a.startsWith(QLatin1String("--date=")))
            return true;
    return false;
}

std::optional<OpcoesDia> LeOpcoesDia(const QStringList &argumentos, bool comDocumentos, QString &erro)
{
    OpcoesDia opcoes;
    for (int i = 0; i < argumentos.size(); ++i) {
        QString nome = argumentos.at(i);
        QString valor;
        bool temValor = false;
        if (const auto igual = nome.indexOf(QLatin1Char('=')); igual > 0 && nome.startsWith(QLatin1String("--"))) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
            temValor = true;
        }
        if (!nome.startsWith(QLatin1String("--"))) {
            erro = QStringLiteral("Argumento inesperado: %1").arg(nome);
            return std::nullopt;
        }
        if (nome == QLatin1String("--include-sent")) {
            if (temValor) {
                erro = QStringLiteral("A opção --include-sent não leva valor.");
                return std::nullopt;
            }
            opcoes.incluirEnviados = true;
            continue;
        }
        // When comDocumentos is false, as for list, --doc falls into the unknown-option error.
        if (nome != QLatin1String("--date") && !(comDocumentos && nome == QLatin1String("--doc"))) {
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
        // A repeated --date overwrites the earlier day. Each --doc is appended, in order, and
        // duplicates are kept.
        if (nome == QLatin1String("--date")) {
            opcoes.dia = QDate::fromString(valor, Qt::ISODate);
            if (!opcoes.dia.isValid()) {
                erro = QStringLiteral("A opção --date precisa de uma data YYYY-MM-DD: %1").arg(valor);
                return std::nullopt;
            }
        } else {
            const std::optional<ChaveDocumento> chave = ChaveDocumento::deTexto(valor);
            if (!chave) {
                erro = QStringLiteral("A opção --doc precisa de TIPO/SÉRIE/NÚMERO/ANO: %1").arg(valor);
                return std::nullopt;
            }
            opcoes.documentos.append(*chave);
        }
    }
    if (!opcoes.dia.isValid()) {
        erro = QStringLiteral("Falta a opção --date YYYY-MM-DD.");
        return std::nullopt;
    }
    return opcoes;
}

} // namespace qrx
