/*
 * Writes an XML spreadsheet from a ModeloDocumentos. exportaFolhaXml opens the file and writes the
 * header lines and a caption row. It then writes one Row per listed model row, with each cell
 * built by celula according to the value's type, and closes the tags before confirming the file.
 * textoXml prepares every written text for XML.
 */
#include "ExportacaoFolha.h"

#include "FicheiroParceiro.h"
#include "ModeloDocumentos.h"
#include "QrxError.h"
#include "Variante.h"

#include <QMetaType>
#include <QStringList>

namespace qrx {

namespace {

QString textoXml(const QString &texto)
{
    QString limpo = texto;
    for (QChar &c : limpo) {
        // XML 1.0 has no place for the other control characters.
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            c = u' ';
    }
    // Escaping turns markup characters into entities. Newline and carriage return are then written
    // as character references, so they stay in the cell as written.
    return limpo.toHtmlEscaped().replace(u'\n', QStringLiteral("&#10;")).replace(
        u'\r', QStringLiteral("&#13;"));
}

QString celula(const ModeloDocumentos &modelo, int linha, int coluna)
{
    const QVariant v = modelo.valor(linha, coluna);
    if (eVazio(v) || eNulo(v))
        return QStringLiteral("<Cell/>");
    if (v.typeId() == QMetaType::Bool) {
        return QStringLiteral("<Cell><Data ss:Type=\"Boolean\">")
               % QLatin1String(v.toBool() ? "1" : "0") % QStringLiteral("</Data></Cell>");
    }
    if (eTipoNumerico(v)) {
        try {
            // The number is written from its decimal form, not from the grid's formatted text, so
            // column patterns and regional separators do not reach a Number cell.
            const std::string numero = paraDecimal(v, modelo.locale()).textoC();
            return QStringLiteral("<Cell><Data ss:Type=\"Number\">")
                   % QString::fromStdString(numero) % QStringLiteral("</Data></Cell>");
        } catch (const QrxError &) {
            // a value without a decimal form (NaN): written as the grid shows it
        }
    }
    // Every other value, including a number without a decimal form, is written as the grid shows
    // it, so dates and patterned numbers look as they do on screen.
    return QStringLiteral("<Cell><Data ss:Type=\"String\">") % textoXml(modelo.texto(linha, coluna))
           % QStringLiteral("</Data></Cell>");
}

} // namespace

void exportaFolhaXml(const QString &caminho, const ModeloDocumentos &modelo,
                     const QVector<int> &colunas, const QVector<int> &linhas)
{
    const QString origem = QStringLiteral("DocumentGrid.exportaFolha");
    FicheiroParceiro ficheiro(caminho);
    // A failure to open raises QrxError with the writer's error text before anything is written.
    if (!ficheiro.abre())
        throw QrxError(erros::FicheiroInacessivel, origem, ficheiro.errorString());

    QStringList cabecalho = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"),
        QStringLiteral("<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""),
        QStringLiteral(" xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"),
        QStringLiteral("<Worksheet ss:Name=\"Folha1\">"),
        QStringLiteral("<Table>"),
    };
    QString titulos = QStringLiteral("<Row>");
    for (const int c : colunas) {
        const ColunaGrelha &coluna = modelo.coluna(c);
        // A column without a caption is headed by its key.
        titulos += QStringLiteral("<Cell><Data ss:Type=\"String\">")
                   % textoXml(coluna.titulo.isEmpty() ? coluna.chave : coluna.titulo)
                   % QStringLiteral("</Data></Cell>");
    }
    cabecalho.append(titulos + QStringLiteral("</Row>"));
    for (const QString &linha : std::as_const(cabecalho))
        ficheiro.escreveLinha(linha);

    for (const int linha : linhas) {
        QString texto = QStringLiteral("<Row>");
        for (const int c : colunas)
            texto += celula(modelo, linha, c);
        texto += QStringLiteral("</Row>");
        // A failed row write stops the remaining rows. The closing lines are still attempted, and
        // a failing confirma raises QrxError.
        if (!ficheiro.escreveLinha(texto))
            break;
    }
    ficheiro.escreveLinha(QStringLiteral("</Table>"));
    ficheiro.escreveLinha(QStringLiteral("</Worksheet>"));
    ficheiro.escreveLinha(QStringLiteral("</Workbook>"));
    if (!ficheiro.confirma())
        throw QrxError(erros::FicheiroInacessivel, origem, ficheiro.errorString());
}

} // namespace qrx
