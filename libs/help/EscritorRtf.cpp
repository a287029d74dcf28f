/*
 * Writes a QTextDocument as RTF lines. It walks every block and fragment, turning each fragment
 * into a group with a font index, half-point size, optional colour index and bold, italic and
 * underline flags. Fonts and colours are gathered into lists during that walk, which gives their
 * indices. Their tables are then built, but they are placed in front of the paragraphs: header,
 * font table, colour table, one line per paragraph, closing brace.
 */
#include "EscritorRtf.h"

#include "Windows1252.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>

namespace qrx {

namespace {

// Two lowercase hex digits with a leading zero, so 9 gives "09".
QString hex2(int byte)
{
    return QString::number(byte, 16).rightJustified(2, u'0');
}

// ASCII as it is (with RTF's own three characters escaped), the code page's characters as
// \'hh, everything else as \uN with "?" for readers that do not know \u.
QString escapaTexto(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            saida += u'\\';
            saida += c;
        } else if (u == u'\t') {
            saida += QStringLiteral("\\tab ");
        } else if (u == 0x2028) {
            saida += QStringLiteral("\\line ");
        } else if (u == 0x00A0) {
            saida += QStringLiteral("\\~");
        } else if (u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
            continue;
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            saida += c;
        } else {
            const QByteArray byte = c.isSurrogate() ? QByteArray() : codificaWindows1252(QString(c));
            if (byte.size() == 1 && descodificaWindows1252(byte) == QString(c))
                saida += QStringLiteral("\\'") + hex2(quint8(byte.at(0)));
            else
                saida += QStringLiteral("\\u") + QString::number(qint16(u)) + QStringLiteral("?");
        }
    }
    return saida;
}

// Takes the format's first family, or the document's default font when the format names none.
QString familia(const QTextCharFormat &formato, const QTextDocument &documento)
{
    const QString nome = formato.fontFamilies().toStringList().value(0);
    return nome.isEmpty() ? documento.defaultFont().family() : nome;
}

// RTF sizes are in half-points, so 10.5 pt gives 21. With no size in the format or the document,
// 12 pt gives 24, the same default the reader uses.
int meiosPontos(const QTextCharFormat &formato, const QTextDocument &documento)
{
    double pontos = formato.fontPointSize();
    if (pontos <= 0)
        pontos = documento.defaultFont().pointSizeF();
    if (pontos <= 0)
        pontos = 12;
    return int(std::lround(pontos * 2));
}

QString alinhamento(Qt::Alignment a)
{
    // Centre is tested before justify and right. AlignLeft, AlignLeading and no alignment at all
    // all give \ql.
    const Qt::Alignment horizontal = a & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return QStringLiteral("\\qc");
    if (horizontal & Qt::AlignJustify)
        return QStringLiteral("\\qj");
    if ((horizontal & Qt::AlignRight) || (horizontal & Qt::AlignTrailing))
        return QStringLiteral("\\qr");
    return QStringLiteral("\\ql");
}

// Returns where the value sits, appending it when it is absent. Each font or colour therefore
// appears once, and earlier indices never move.
template <typename T>
qsizetype indiceDe(QList<T> &lista, const T &valor)
{
    qsizetype indice = lista.indexOf(valor);
    if (indice < 0) {
        lista.append(valor);
        indice = lista.size() - 1;
    }
    return indice;
}

} // namespace

QStringList escreverRtf(const QTextDocument &documento)
{
    // Index 0 is the document's default family, matching \deff0. A fragment without a family of
    // its own finds it there and gets \f0.
    QList<QString> fontes{documento.defaultFont().family()};
    QList<QRgb> cores;
    QStringList paragrafos;

    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        QString linha = QStringLiteral("\\pard") + alinhamento(bloco.blockFormat().alignment());
        bool vazio = true;
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.isValid())
                continue;
            const QTextCharFormat formato = fragmento.charFormat();
            QString grupo = QStringLiteral("{\\f")
                            % QString::number(indiceDe(fontes, familia(formato, documento)))
                            % QStringLiteral("\\fs") % QString::number(meiosPontos(formato, documento));
            // Colour is written only when a foreground brush is set. Indices are shifted by one
            // because the colour table opens with an empty entry, which the reader treats as the
            // automatic colour 0.
            if (formato.foreground().style() != Qt::NoBrush)
                grupo += QStringLiteral("\\cf")
                         + QString::number(indiceDe(cores, formato.foreground().color().rgb()) + 1);
            // Any weight from DemiBold up is written as \b, and the reader brings it back as Bold.
            if (formato.fontWeight() >= QFont::DemiBold)
                grupo += QStringLiteral("\\b");
            if (formato.fontItalic())
                grupo += QStringLiteral("\\i");
            if (formato.fontUnderline())
                grupo += QStringLiteral("\\ul");
            linha += grupo % u' ' % escapaTexto(fragmento.text()) % u'}';
            vazio = false;
        }
        // The space only ends the last control word. The reader consumes it as the delimiter and
        // adds no text.
        if (vazio)
            linha += u' ';
        // The last block gets no \par, because the reader's \par inserts a new block and would add
        // an empty paragraph on reading back.
        if (bloco.next().isValid())
            linha += QStringLiteral("\\par");
        paragrafos.append(linha);
    }

    QString tabelaFontes = QStringLiteral("{\\fonttbl");
    for (qsizetype i = 0; i < fontes.size(); ++i)
        tabelaFontes += QStringLiteral("{\\f") % QString::number(i) % QStringLiteral("\\fnil ")
                        % escapaTexto(fontes.at(i)) % QStringLiteral(";}");
    tabelaFontes += u'}';
    QString tabelaCores = QStringLiteral("{\\colortbl;");
    for (const QRgb cor : cores)
        tabelaCores += QStringLiteral("\\red") % QString::number(qRed(cor)) % QStringLiteral("\\green")
                       % QString::number(qGreen(cor)) % QStringLiteral("\\blue")
                       % QString::number(qBlue(cor)) % u';';
    tabelaCores += u'}';

    QStringList linhas{QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"), tabelaFontes, tabelaCores};
    linhas += paragrafos;
    linhas.append(QStringLiteral("}"));
    return linhas;
}

} // namespace qrx
