/*
 * Composes what a list window shows after a run. textoEstadoResultado gives one status line.
 * textoResumoResultado puts that line in front of a fuller text whose file and failure lists are
 * cut at LinhasPorLista. textoFalhaEntrega turns a failed delivery into one message saying the
 * same files can be delivered again. The helpers in the anonymous namespace do the plurals, native
 * separators, folder phrase and list layout.
 */
#include "TextosResultado.h"

#include "ResultadoExportacao.h"

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>

namespace qrx {

namespace {

// Longer lists are cut in the summary: it is read in a message box.
constexpr int LinhasPorLista = 20;

QString quantos(qsizetype n, const QString &um, const QString &varios)
{
    // Same plural rule: only n == 1 is singular.
    return n == 1 ? QString(u"1 " % um) : QString(QString::number(n) % u' ' % varios);
}

QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

// "em /saida", or "em 2 pastas" when the files went to several (the warehouses).
QString ondeFicaram(const QStringList &ficheiros)
{
    // Folders are kept in first-seen order without duplicates; a single folder is named, several
    // are only counted. An empty list would give " em 0 pastas", but the status line calls this
    // only when there are files.
    QStringList pastas;
    for (const QString &ficheiro : ficheiros) {
        const QString pasta = QFileInfo(ficheiro).absolutePath();
        if (!pastas.contains(pasta))
            pastas.append(pasta);
    }
    if (pastas.size() == 1)
        return u" em " % nativo(pastas.first());
    return u" em " % QString::number(pastas.size()) % u" pastas";
}

void lista(QString &texto, const QString &titulo, const QStringList &linhas)
{
    // The header gives the full count even when the list is cut; e.g. 25 lines give "(25):", 20
    // entries and "  ... e mais 5".
    texto += titulo % u" (" % QString::number(linhas.size()) % u"):\n";
    for (qsizetype i = 0; i < linhas.size() && i < LinhasPorLista; ++i)
        texto += u"  " % linhas.at(i) % u'\n';
    if (linhas.size() > LinhasPorLista)
        texto += u"  ... e mais " % QString::number(linhas.size() - LinhasPorLista) % u'\n';
}

QString textoFalha(const FalhaExportacao &falha)
{
    if (!falha.documento)
        return falha.mensagem;
    return falha.documento->descricao() % u": " % falha.mensagem;
}

} // namespace

QString textoEstadoResultado(const ResultadoExportacao &resultado)
{
    if (resultado.interrompida()) {
        QString texto = QStringLiteral("Exportação interrompida: nada foi escrito nem marcado.");
        // Unlike textoEstadoExportacao, which uses the first line of the last failure, this
        // appends the whole message of the first failure.
        if (!resultado.falhas.isEmpty())
            texto += u' ' % resultado.falhas.first().mensagem;
        return texto;
    }
    QStringList partes;
    if (resultado.ficheiros.isEmpty())
        partes.append(QStringLiteral("nenhum ficheiro escrito"));
    else
        partes.append(quantos(resultado.ficheiros.size(), QStringLiteral("ficheiro"),
                              QStringLiteral("ficheiros"))
                      % ondeFicaram(resultado.ficheiros));
    partes.append(quantos(resultado.documentos.size(), QStringLiteral("documento"),
                          QStringLiteral("documentos")));
    if (!resultado.falhas.isEmpty())
        partes.append(
            quantos(resultado.falhas.size(), QStringLiteral("falha"), QStringLiteral("falhas")));
    if (resultado.entrega.estado == ResultadoEntrega::Estado::Falhou)
        partes.append(QStringLiteral("envio falhado"));
    // Any end other than Concluida reaches here only as ComFalhas, since Interrompida returned
    // above, and it reads "concluída com falhas".
    const bool completa = resultado.fim == ResultadoExportacao::Fim::Concluida;
    return (completa ? QStringLiteral("Exportação concluída: ")
                     : QStringLiteral("Exportação concluída com falhas: "))
        % partes.join(QStringLiteral(", ")) % u'.';
}

QString textoResumoResultado(const ResultadoExportacao &resultado)
{
    // The blank line keeps the status line apart from the lists below it.
    QString texto = textoEstadoResultado(resultado) % u"\n\n";
    QStringList ficheiros;
    for (const QString &ficheiro : resultado.ficheiros)
        ficheiros.append(nativo(ficheiro));
    // lista runs even with no files, giving "Ficheiros escritos (0):" and no entries.
    lista(texto, QStringLiteral("Ficheiros escritos"), ficheiros);
    texto += u"Documentos escritos: " % QString::number(resultado.documentos.size()) % u'\n';
    // The line depends on the column, not on the count, so a type that marks shows it even with 0
    // documents marked.
    if (!resultado.colunaMarca.isEmpty())
        texto += u"Documentos marcados como enviados: " % QString::number(resultado.marcados.size())
            % u" (coluna " % resultado.colunaMarca % u")\n";
    switch (resultado.entrega.estado) {
    case ResultadoEntrega::Estado::NaoPedida: break;
    case ResultadoEntrega::Estado::Omitida: texto += QStringLiteral("Envio: não feito\n"); break;
    case ResultadoEntrega::Estado::Feita: texto += QStringLiteral("Envio: feito\n"); break;
    case ResultadoEntrega::Estado::Falhou:
        texto += u"Envio: falhou: " % resultado.entrega.mensagem % u'\n';
        break;
    }
    if (!resultado.falhas.isEmpty()) {
        QStringList falhas;
        for (const FalhaExportacao &falha : resultado.falhas)
            falhas.append(textoFalha(falha));
        lista(texto, QStringLiteral("Falhas"), falhas);
    }
    // trimmed drops the newline that ends the last line.
    return texto.trimmed();
}

QString textoFalhaEntrega(const ResultadoEntrega &entrega, qint64 execucao)
{
    // When textoModoEntrega gives "" for the mode, the sentence names no way of delivery.
    const QString modo = textoModoEntrega(entrega.modo);
    QString texto = modo.isEmpty() ? QStringLiteral("A entrega falhou: ")
                                   : QString(u"O envio por " % modo % u" falhou: ");
    texto += entrega.mensagem;
    texto += QStringLiteral("\nOs ficheiros ficaram gravados: a entrega pode ser repetida com os "
                            "mesmos ficheiros, sem os escrever de novo");
    // -1 means the run was not journalled; e.g. 42 adds " (exportação n.º 42 do histórico)".
    if (execucao >= 0)
        texto += u" (exportação n.º " % QString::number(execucao) % u" do histórico)";
    return texto + u'.';
}

} // namespace qrx
