/*
 * Turns a run's counts into the window's status line, its detail summary and the line for an
 * interrupted run. Exported documents are those processed minus those failed, and an empty folder
 * is shown as "(pasta por definir)".
 */
#include "TextosProcessamento.h"

#include "SelecaoDocumentos.h"

#include <QDir>
#include <QStringBuilder>

namespace qrx {

namespace {

// The singular form is used only when n is exactly 1.
QString documentos(int n)
{
    return n == 1 ? QStringLiteral("1 documento")
                  : QString::number(n) + QStringLiteral(" documentos");
}

QString pastaMostrada(const QString &pasta)
{
    return pasta.isEmpty() ? QStringLiteral("(pasta por definir)")
                           : QDir::toNativeSeparators(pasta);
}

} // namespace

// Example: 10 processed with 3 failed gives "Exportação concluída com falhas: 7 documentos de 10
// em <pasta>, 3 com erro." When the batch file fails, falhados equals documentos, which gives the
// "Nenhum documento exportado" line.
QString textoEstadoProcessamento(const ResultadoProcessamento &resultado, const QString &pasta)
{
    const int escritos = resultado.documentos - resultado.falhados;
    if (resultado.documentos == 0)
        return QStringLiteral("Nenhum documento processado.");
    if (escritos <= 0)
        return u"Nenhum documento exportado: " % documentos(resultado.documentos) % u" com erro.";
    if (resultado.falhados == 0)
        return u"Exportação concluída: " % documentos(escritos) % u" em " % pastaMostrada(pasta)
            % u'.';
    return u"Exportação concluída com falhas: " % documentos(escritos) % u" de "
        % QString::number(resultado.documentos) % u" em " % pastaMostrada(pasta) % u", "
        % QString::number(resultado.falhados) % u" com erro.";
}

QString textoResumoProcessamento(const ResultadoProcessamento &resultado, const QString &pasta)
{
    // qMax keeps the exported count at zero if the failures ever exceed the documents.
    const int escritos = qMax(0, resultado.documentos - resultado.falhados);
    return u"Documentos processados: " % QString::number(resultado.documentos)
        % u"\nDocumentos exportados: " % QString::number(escritos) % u"\nDocumentos com erro: "
        % QString::number(resultado.falhados) % u"\nPasta: " % pastaMostrada(pasta);
}

QString textoProcessamentoInterrompido(const QString &erro)
{
    return u"Exportação interrompida: " % erro;
}

} // namespace qrx
