/*
 * Builds the texts shown after a run from a ResultadoExportacao. textoEstadoExportacao gives one
 * status line. textoResumoExportacao starts with that line and adds the files, counts, marks,
 * delivery, failures and characters written as "?", cutting each long list at MaximoLinhas
 * entries. pastaComum lets both print the folder once when all files share it; quantos and
 * textoEntrega phrase the counts and the delivery.
 */
#include "ResumoExportacao.h"

#include "VerificacaoCodigo.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace qrx {

namespace {

// Entries per list before the rest is summed up; e.g. 73 files give 50 lines and "(e mais 23)".
constexpr int MaximoLinhas = 50;

QString quantos(qsizetype n, const QString &um, const QString &varios)
{
    // Only n == 1 takes the singular ("1 ficheiro"); 0 and 2 or more take the plural, e.g. "0
    // ficheiros".
    return n == 1 ? QString(QStringLiteral("1 ") + um)
                  : QString(QString::number(n) + u' ' + varios);
}

// The folder of the files when they share one; "" otherwise.
QString pastaComum(const QStringList &ficheiros)
{
    // An empty list also gives "", since pasta stays empty. Folders are compared as absolute
    // paths, so a relative and an absolute path to the same folder agree.
    QString pasta;
    for (const QString &ficheiro : ficheiros) {
        const QString esta = QFileInfo(ficheiro).absolutePath();
        if (pasta.isEmpty())
            pasta = esta;
        else if (pasta != esta)
            return QString();
    }
    return QDir::toNativeSeparators(pasta);
}

QString textoEntrega(const ResultadoEntrega &entrega)
{
    // NaoPedida yields "", so the caller adds no line; a failure carries its message in
    // parentheses.
    switch (entrega.estado) {
    case ResultadoEntrega::Estado::NaoPedida: return QString();
    case ResultadoEntrega::Estado::Omitida:
        return QStringLiteral("Entrega: não feita (pedido sem entrega).");
    case ResultadoEntrega::Estado::Feita: return QStringLiteral("Entrega: feita.");
    case ResultadoEntrega::Estado::Falhou:
        return QStringLiteral("Entrega: falhou (%1).").arg(entrega.mensagem);
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

} // namespace

QString textoEstadoExportacao(const ResultadoExportacao &r)
{
    // In a rehearsal the count is of the files it would have written, not of those put in place.
    const qsizetype ficheiros = r.ensaio ? r.ensaiados.size() : r.ficheiros.size();
    if (r.interrompida()) {
        // Only the first line of the last failure explains the interruption; e.g. "Sem
        // ligação\ndetalhe" ends the text with " (Sem ligação)."
        const QString porque =
            r.falhas.isEmpty() ? QString() : r.falhas.constLast().mensagem.section(u'\n', 0, 0);
        return QStringLiteral(
                   "Exportação interrompida: nenhum ficheiro gravado, nenhum documento marcado%1")
            .arg(porque.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(porque));
    }
    // No files, documents or failures means nothing was found to export, whatever fim says.
    if (ficheiros == 0 && r.documentos.isEmpty() && r.falhas.isEmpty())
        return QStringLiteral("Exportação terminada: não havia documentos a exportar.");
    QString texto = r.ensaio                           ? QStringLiteral("Pré-visualização: ")
        : r.fim == ResultadoExportacao::Fim::Concluida ? QStringLiteral("Exportação concluída: ")
                                                       : QStringLiteral("Exportação com falhas: ");
    texto += quantos(ficheiros, QStringLiteral("ficheiro"), QStringLiteral("ficheiros"));
    // The folder is added only when every file shares one, e.g. "3 ficheiros em C:\saida".
    if (const QString pasta = pastaComum(r.ficheiros); !pasta.isEmpty())
        texto += QStringLiteral(" em ") + pasta;
    texto += QStringLiteral(", ")
        + quantos(r.documentos.size(), QStringLiteral("documento"), QStringLiteral("documentos"));
    if (!r.falhas.isEmpty())
        texto += QStringLiteral(", ")
            + quantos(r.falhas.size(), QStringLiteral("falha"), QStringLiteral("falhas"));
    // Only a failed delivery is mentioned in the status line; a done or omitted one appears only
    // in the summary.
    if (r.entrega.estado == ResultadoEntrega::Estado::Falhou)
        texto += QStringLiteral(", entrega falhada");
    if (!r.foraDoCodigo.isEmpty())
        texto += QStringLiteral(", ")
            + quantos(r.foraDoCodigo.size(), QStringLiteral("carácter escrito como \"?\""),
                      QStringLiteral("caracteres escritos como \"?\""));
    return texto + u'.';
}

QString textoResumoExportacao(const ResultadoExportacao &r)
{
    QStringList linhas{textoEstadoExportacao(r)};
    const QLocale local;
    // Without files the summary skips the whole file section, blank separator line included.
    if (!r.ficheiros.isEmpty()) {
        linhas.append(QString());
        const QString pasta = pastaComum(r.ficheiros);
        if (!pasta.isEmpty())
            linhas.append(QStringLiteral("Pasta: %1").arg(pasta));
        linhas.append(QStringLiteral("Ficheiros (%1):").arg(r.ficheiros.size()));
        // Names are shown relative to the shared folder when there is one; otherwise they are full
        // paths with native separators.
        for (qsizetype i = 0; i < r.ficheiros.size() && i < MaximoLinhas; ++i) {
            const QString &ficheiro = r.ficheiros.at(i);
            const QString nome = pasta.isEmpty() ? QDir::toNativeSeparators(ficheiro)
                                                 : QFileInfo(ficheiro).fileName();
            // A size is shown only for a file found in colocados by exact path; any other file is
            // listed by name alone.
            const auto colocado =
                std::find_if(r.colocados.cbegin(), r.colocados.cend(),
                             [&](const FicheiroColocado &f) { return f.caminho == ficheiro; });
            linhas.append(colocado == r.colocados.cend()
                              ? QStringLiteral("  %1").arg(nome)
                              : QStringLiteral("  %1 (%2 bytes)")
                                    .arg(nome, local.toString(colocado->tamanho)));
        }
        if (r.ficheiros.size() > MaximoLinhas)
            linhas.append(QStringLiteral("  (e mais %1)").arg(r.ficheiros.size() - MaximoLinhas));
    }
    if (!r.documentos.isEmpty())
        linhas.append(QStringLiteral("Documentos escritos: %1").arg(r.documentos.size()));
    // The column fills %1 and the count fills %2, e.g. "Marcados como enviados (CL20): 12".
    if (!r.marcados.isEmpty())
        linhas.append(QStringLiteral("Marcados como enviados (%1): %2")
                          .arg(r.colunaMarca)
                          .arg(r.marcados.size()));
    if (!r.processos.isEmpty())
        linhas.append(QStringLiteral("Números de processo dados: %1").arg(r.processos.size()));
    if (const QString entrega = textoEntrega(r.entrega); !entrega.isEmpty())
        linhas.append(entrega);
    if (!r.falhas.isEmpty()) {
        linhas.append(QString());
        linhas.append(QStringLiteral("Falhas (%1):").arg(r.falhas.size()));
        for (qsizetype i = 0; i < r.falhas.size() && i < MaximoLinhas; ++i) {
            const FalhaExportacao &f = r.falhas.at(i);
            // A failure of the run itself has no document, so only its message is listed.
            linhas.append(f.documento
                              ? QStringLiteral("  %1: %2").arg(f.documento->descricao(), f.mensagem)
                              : QStringLiteral("  %1").arg(f.mensagem));
        }
        if (r.falhas.size() > MaximoLinhas)
            linhas.append(QStringLiteral("  (e mais %1)").arg(r.falhas.size() - MaximoLinhas));
    }
    if (!r.foraDoCodigo.isEmpty()) {
        linhas.append(QString());
        // The characters are cut at the same MaximoLinhas as the other lists.
        linhas.append(
            QStringLiteral("Caracteres escritos como \"?\" (o Windows-1252 não os tem):"));
        linhas.append(textoForaDoCodigo(r.foraDoCodigo, MaximoLinhas));
    }
    return linhas.join(u'\n');
}

} // namespace qrx
