/*
 * Reads the command line of the headless front end into an OpcoesBatch and gives the usage text.
 * LeOpcoesBatch walks the arguments from index 1, the first one being the program, and takes
 * global options of the form --name=value or --name value. It stops at the first argument that
 * does not start with "--", and that argument is the command. What follows the command is left
 * untouched in argumentos for the command's own parser. On any usage error it fills erro and
 * returns nothing.
 */
#include "OpcoesBatch.h"

namespace qrx {

std::optional<OpcoesBatch> LeOpcoesBatch(const QStringList &argumentos, QString &erro)
{
    OpcoesBatch opcoes;
    // Global options stand before the command; what follows the command is its own.
    int i = 1;
    for (; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (!a.startsWith(QLatin1String("--")))
            break;
        QString nome = a;
        QString valor;
        bool temValor = false;
        if (const auto igual = a.indexOf(QLatin1Char('=')); igual > 0) {
            nome = a.left(igual);
            valor = a.mid(igual + 1);
            temValor = true;
        }
        // The flag options are checked before the unknown-option test, so --help=x is refused for
        // carrying a value, not for being unknown.
        if (nome == QLatin1String("--help") || nome == QLatin1String("--no-delivery")) {
            if (temValor) {
                erro = QStringLiteral("A opção %1 não leva valor.").arg(nome);
                return std::nullopt;
            }
            if (nome == QLatin1String("--help"))
                opcoes.ajuda = true;
            else
                opcoes.semEntrega = true;
            continue;
        }
        // An option nobody knows is said to be unknown, not to lack a value.
        if (nome != QLatin1String("--settings") && nome != QLatin1String("--locale")
            && nome != QLatin1String("--journal")) {
            erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            return std::nullopt;
        }
        if (!temValor) {
            if (i + 1 >= argumentos.size()) {
                erro = QStringLiteral("A opção %1 precisa de um valor.").arg(nome);
                return std::nullopt;
            }
            // The following argument is taken as the value whatever it looks like, and i moves
            // past it so the loop does not read it as an option.
            valor = argumentos.at(++i);
        }
        if (nome == QLatin1String("--settings")) {
            if (valor.isEmpty()) {
                erro = QStringLiteral("A opção --settings precisa do caminho do ficheiro de configuração.");
                return std::nullopt;
            }
            opcoes.ficheiroConfiguracao = valor;
        } else if (nome == QLatin1String("--journal")) {
            if (valor.isEmpty()) {
                erro = QStringLiteral(
                    "A opção --journal precisa do caminho do ficheiro do histórico.");
                return std::nullopt;
            }
            opcoes.historico = valor;
        } else {
            // --locale accepts an empty value, which leaves regiao empty, the same as leaving the
            // option out.
            opcoes.regiao = valor;
        }
    }
    // With --help the result is returned even when no command follows. The command's existence is
    // checked only after this.
    if (opcoes.ajuda)
        return opcoes;
    if (i >= argumentos.size()) {
        erro = QStringLiteral("Falta o comando (info, list, export, journal ou deliver).");
        return std::nullopt;
    }
    // The command's name is not checked here; executa compares it with the known commands.
    opcoes.comando = argumentos.at(i);
    opcoes.argumentos = argumentos.mid(i + 1);
    return opcoes;
}

// executa prints this whole text for --help, passes it line by line to reporta after a usage
// error, and shows only its first line after an unknown command.
QString TextoUtilizacaoBatch()
{
    return QStringLiteral(
        "Utilização: qrxedi-batch --settings FICHEIRO [--locale NOME] [--no-delivery]\n"
        "                         [--journal FICHEIRO] COMANDO ...\n"
        "            qrxedi-batch --help   esta ajuda\n"
        "  info     empresa, servidor e tipo de exportação da instalação\n"
        "  export --doc-type T --series S --year Y [--numbers N1:N2] [--dates D1:D2]\n"
        "         [--customers C1:C2]   exporta os documentos da selecção (datas YYYY-MM-DD)\n"
        "  list --date D [--include-sent]   lista os documentos do dia (separados por tabulações)\n"
        "  export --date D [--include-sent] [--doc T/S/N/A]...   exporta os documentos do dia\n"
        "  export --from D1 --to D2   exporta as vendas de D1 a D2 para uma folha de cálculo\n"
        "         export ... --dry-run | --dry-run-dir PASTA: mostra os ficheiros que a\n"
        "         exportação escreveria, sem gravar, marcar, numerar nem entregar;\n"
        "         export ... --strict: recusa os caracteres que o Windows-1252 não tem\n"
        "  journal [--since D] [--doc T/S/N/A]   o histórico das exportações (separado por\n"
        "         tabulações); --doc diz quando e em que ficheiro o documento foi enviado\n"
        "  deliver --run N   repete a entrega falhada da exportação N do histórico, com os\n"
        "         mesmos ficheiros (recusada se algum mudou desde então)\n");
}

} // namespace qrx
