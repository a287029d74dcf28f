#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <unzip.h>

namespace qrx::testes {

// A workbook read back without the writer: the package opened with minizip, the parts parsed
// as XML. Enough of the format to check what a sheet holds, cell by cell.
struct FolhaLida {
    QString erro;                    // "" when the package and its parts were read
    QStringList folhas;              // sheet names, in order
    QVector<QStringList> linhas;     // first sheet, "tipo:valor" per cell, "" when empty
    QString painel;                  // the frozen pane's top-left cell ("A2"), "" when none
    QVector<double> larguras;        // widths of the columns that give one
    QHash<QString, QString> estilos; // "A1" -> number format code of the cell's style

    // The cell's type as the format says it: "n" number, "s" text, "b" boolean.
    static QString tipo(const QString &celula) { return celula.section(u':', 0, 0); }
    static QString valor(const QString &celula) { return celula.section(u':', 1); }
};

namespace detalhe {

inline bool leParte(unzFile zip, const char *nome, QByteArray &conteudo)
{
    if (unzLocateFile(zip, nome, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    conteudo.clear();
    char bloco[65536];
    int lidos = 0;
    while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0)
        conteudo.append(bloco, lidos);
    return unzCloseCurrentFile(zip) == UNZ_OK && lidos == 0;
}

// "_x000D_" is how the format writes a character XML cannot carry.
inline QString semEscapes(QString texto)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QRegularExpressionMatch m;
    qsizetype desde = 0;
    while ((m = escape.match(texto, desde)).hasMatch()) {
        const QChar c(char16_t(m.captured(1).toUShort(nullptr, 16)));
        texto.replace(m.capturedStart(), m.capturedLength(), c);
        desde = m.capturedStart() + 1;
    }
    return texto;
}

inline int colunaDe(const QString &referencia)
{
    int coluna = 0;
    for (const QChar c : referencia) {
        if (!c.isLetter())
            break;
        coluna = coluna * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return coluna - 1;
}

// The text of an <si> or <is> element: every <t> within, runs included.
inline QString textoDe(QXmlStreamReader &xml)
{
    const QString fim = xml.name().toString();
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"t")
            texto += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == fim)
            break;
    }
    return semEscapes(texto);
}

} // namespace detalhe

inline FolhaLida leFolha(const QString &caminho)
{
    FolhaLida folha;
    unzFile zip = unzOpen64(QFile::encodeName(caminho).constData());
    if (!zip) {
        folha.erro = QStringLiteral("não é um pacote zip: ") + caminho;
        return folha;
    }
    QByteArray livro, partilhados, estilos, dados;
    const bool temLivro = detalhe::leParte(zip, "xl/workbook.xml", livro);
    const bool temFolha = detalhe::leParte(zip, "xl/worksheets/sheet1.xml", dados);
    detalhe::leParte(zip, "xl/sharedStrings.xml", partilhados);
    detalhe::leParte(zip, "xl/styles.xml", estilos);
    unzClose(zip);
    if (!temLivro || !temFolha) {
        folha.erro = QStringLiteral("faltam partes do livro");
        return folha;
    }

    QXmlStreamReader xml(livro);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet")
            folha.folhas.append(xml.attributes().value(QLatin1String("name")).toString());
    }

    QStringList textos;
    QXmlStreamReader sst(partilhados);
    while (!sst.atEnd()) {
        sst.readNext();
        if (sst.isStartElement() && sst.name() == u"si")
            textos.append(detalhe::textoDe(sst));
    }

    // Number formats by style index: built-in 0 is General, 14 a date; custom ones by code.
    QHash<int, QString> codigos{{0, QStringLiteral("General")}, {14, QStringLiteral("m/d/yyyy")}};
    QStringList formatosDosEstilos;
    QXmlStreamReader est(estilos);
    bool emCellXfs = false;
    while (!est.atEnd()) {
        est.readNext();
        if (est.isStartElement() && est.name() == u"numFmt")
            codigos.insert(est.attributes().value(QLatin1String("numFmtId")).toInt(),
                           est.attributes().value(QLatin1String("formatCode")).toString());
        else if (est.isStartElement() && est.name() == u"cellXfs")
            emCellXfs = true;
        else if (est.isEndElement() && est.name() == u"cellXfs")
            emCellXfs = false;
        else if (emCellXfs && est.isStartElement() && est.name() == u"xf")
            formatosDosEstilos.append(
                codigos.value(est.attributes().value(QLatin1String("numFmtId")).toInt()));
    }

    QXmlStreamReader f(dados);
    QString referencia, tipoCelula, valorCelula;
    int estilo = 0;
    bool emCelula = false;
    int maisLarga = 0;
    while (!f.atEnd()) {
        f.readNext();
        if (f.isStartElement()) {
            const auto a = f.attributes();
            if (f.name() == u"pane" && a.value(QLatin1String("state")) == u"frozen") {
                folha.painel = a.value(QLatin1String("topLeftCell")).toString();
            } else if (f.name() == u"col") {
                for (int c = a.value(QLatin1String("min")).toInt();
                     c <= a.value(QLatin1String("max")).toInt(); ++c)
                    folha.larguras.append(a.value(QLatin1String("width")).toDouble());
            } else if (f.name() == u"row") {
                const int numero = a.value(QLatin1String("r")).toInt();
                while (folha.linhas.size() < numero)
                    folha.linhas.append(QStringList());
            } else if (f.name() == u"c") {
                emCelula = true;
                referencia = a.value(QLatin1String("r")).toString();
                tipoCelula = a.value(QLatin1String("t")).toString();
                estilo = a.value(QLatin1String("s")).toInt();
                valorCelula.clear();
            } else if (emCelula && f.name() == u"v") {
                valorCelula = f.readElementText();
            } else if (emCelula && f.name() == u"is") {
                valorCelula = detalhe::textoDe(f);
            }
        } else if (f.isEndElement() && f.name() == u"c") {
            emCelula = false;
            QString celula;
            if (tipoCelula == u"s")
                celula = u"s:" + textos.value(valorCelula.toInt());
            else if (tipoCelula == u"inlineStr" || tipoCelula == u"str")
                celula = u"s:" + valorCelula;
            else if (tipoCelula == u"b")
                celula = u"b:" + valorCelula;
            else
                celula = u"n:" + valorCelula;
            const int coluna = detalhe::colunaDe(referencia);
            QStringList &linha = folha.linhas.last();
            while (linha.size() <= coluna)
                linha.append(QString());
            linha[coluna] = celula;
            maisLarga = qMax(maisLarga, coluna + 1);
            if (estilo > 0)
                folha.estilos.insert(referencia, formatosDosEstilos.value(estilo));
        }
    }
    if (f.hasError())
        folha.erro = QStringLiteral("XML da folha: ") + f.errorString();
    // Cells left empty at the end of a row are empty all the same.
    for (QStringList &linha : folha.linhas) {
        while (linha.size() < maisLarga)
            linha.append(QString());
    }
    return folha;
}

// The same workbook opened by Python's openpyxl (Debian's, under /usr/bin/python3): a second
// reader that shares nothing with the writer. Cells as leFolha gives them, except that a
// number is written as Python prints it and a date-formatted number comes as "d:<ISO date>".
inline FolhaLida leFolhaOpenpyxl(const QString &caminho)
{
    FolhaLida folha;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QRX_LE_FOLHA_PY), caminho});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        folha.erro =
            QStringLiteral("openpyxl: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
        return folha;
    }
    const QJsonObject raiz = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue &nome : raiz.value(QLatin1String("folhas")).toArray())
        folha.folhas.append(nome.toString());
    folha.painel = raiz.value(QLatin1String("painel")).toString();
    for (const QJsonValue &linha : raiz.value(QLatin1String("linhas")).toArray()) {
        QStringList celulas;
        for (const QJsonValue &c : linha.toArray())
            celulas.append(c.toString());
        folha.linhas.append(celulas);
    }
    return folha;
}

} // namespace qrx::testes
