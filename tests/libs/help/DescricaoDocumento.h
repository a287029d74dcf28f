#pragma once

#include <QBrush>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

// Compact, comparable views of a document for the tests.
namespace descricao {

// The blocks' raw text (line breaks and tabs as they are), joined by "\n".
inline QString texto(const QTextDocument &documento)
{
    QStringList blocos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        blocos.append(b.text());
    return blocos.join(u'\n');
}

// One letter per block: l, c, r or j.
inline QString alinhamentos(const QTextDocument &documento)
{
    QString letras;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        letras += (a & Qt::AlignHCenter) ? u'c' : (a & Qt::AlignJustify) ? u'j' : (a & Qt::AlignRight) ? u'r' : u'l';
    }
    return letras;
}

inline QString formato(const QTextCharFormat &f, const QTextDocument &documento, bool efectivo)
{
    QString familia = f.fontFamilies().toStringList().value(0);
    double pontos = f.fontPointSize();
    if (efectivo) {
        if (familia.isEmpty())
            familia = documento.defaultFont().family();
        if (pontos <= 0)
            pontos = documento.defaultFont().pointSizeF();
    }
    QString d = (familia.isEmpty() ? QStringLiteral("-") : familia) + u',' + QString::number(pontos);
    if (f.fontWeight() >= QFont::DemiBold)
        d += QStringLiteral(",b");
    if (f.fontItalic())
        d += QStringLiteral(",i");
    if (f.fontUnderline())
        d += QStringLiteral(",u");
    if (f.foreground().style() != Qt::NoBrush)
        d += u',' + f.foreground().color().name();
    return d;
}

// Every run of text with its format: "text{family,size[,b][,i][,u][,#colour]}", runs joined
// by spaces, blocks by " | ". `efectivo` fills in the document's default font where the run
// has none of its own.
inline QString formatos(const QTextDocument &documento, bool efectivo = false)
{
    QStringList blocos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        QStringList corridas;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            corridas.append(it.fragment().text() + u'{' + formato(it.fragment().charFormat(), documento, efectivo) + u'}');
        blocos.append(corridas.join(u' '));
    }
    return blocos.join(QStringLiteral(" | "));
}

} // namespace descricao
