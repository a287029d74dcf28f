#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace qrx {

// Partner files are written in the Windows ANSI code page of Western Europe. The text is
// brought to its composed form first (e + combining acute becomes é); a character the code
// page cannot hold becomes "?" (one "?" per character, also outside the BMP). When
// `substituidos` is given it receives the number of such characters.
QByteArray codificaWindows1252(const QString &texto, qsizetype *substituidos = nullptr);
// The same bytes appended to `destino`; returns the number of characters written as "?".
qsizetype acrescentaWindows1252(QStringView texto, QByteArray &destino);

// Whether the code page holds the character.
bool cabeEmWindows1252(char32_t caractere);

// A character of a text that would be written as "?": its UTF-16 position in the text as given
// (where the record's fields are counted), its column in the written line (0-based, one byte per
// character of the composed text) and the character itself.
struct CaracterForaWindows1252 {
    qsizetype posicao = 0;
    qsizetype coluna = 0;
    char32_t caractere = 0;
};
// Every such character, as codificaWindows1252 would replace them, in order.
QList<CaracterForaWindows1252> caracteresForaWindows1252(const QString &texto);

// Every byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become U+0081 etc., so decoding and encoding give the same bytes back.
QString descodificaWindows1252(const QByteArray &bytes);

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool eUtf8Valido(const QByteArray &bytes);

} // namespace qrx
