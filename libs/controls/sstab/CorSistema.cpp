/*
 * Converts stored colour values to QColor and back, and resolves system colour numbers through the
 * application palette. A stored value holds either an RGB triple as 0x00BBGGRR or, with
 * BitCorSistema set, a system colour number. traduzCor clears that bit, papelDe finds the palette
 * role and group for the number, and valorDeCor encodes the current colour again. The palette is
 * read on every call, so results follow palette changes. corDeValor and valorDeCor use the same
 * byte layout, so a round trip keeps red, green and blue and loses alpha.
 */
#include "CorSistema.h"

#include <QGuiApplication>
#include <QPalette>

namespace qrx {

namespace {

// papelDe fills this only when it returns true, and corSistema reads it only then.
struct Papel {
    QPalette::ColorRole papel;
    QPalette::ColorGroup grupo; // Current: the group asked for
};

// The palette role closest to each system colour number.
bool papelDe(int numero, Papel &resultado)
{
    // Entries with Current take the caller's group. Entries that name Active, Inactive or Disabled
    // keep that group whatever is asked: 2 and 3 read Highlight from the active and inactive
    // groups.
    constexpr auto Actual = QPalette::Current;
    switch (numero) {
    case 0: resultado = {QPalette::Button, Actual}; return true;            // scroll bar
    case 1: resultado = {QPalette::Dark, Actual}; return true;              // desktop
    case 2: resultado = {QPalette::Highlight, QPalette::Active}; return true;  // active caption
    case 3: resultado = {QPalette::Highlight, QPalette::Inactive}; return true; // inactive caption
    case 4: resultado = {QPalette::Window, Actual}; return true;            // menu
    case 5: resultado = {QPalette::Base, Actual}; return true;              // window background
    case 6: resultado = {QPalette::Shadow, Actual}; return true;            // window frame
    case 7: resultado = {QPalette::WindowText, Actual}; return true;        // menu text
    case 8: resultado = {QPalette::Text, Actual}; return true;              // window text
    case 9: resultado = {QPalette::HighlightedText, QPalette::Active}; return true;
    case 10:
    case 11: resultado = {QPalette::Window, Actual}; return true;           // borders
    case 12: resultado = {QPalette::Dark, Actual}; return true;             // MDI background
    case 13: resultado = {QPalette::Highlight, Actual}; return true;
    case 14: resultado = {QPalette::HighlightedText, Actual}; return true;
    case 15: resultado = {QPalette::Button, Actual}; return true;           // button face
    case 16: resultado = {QPalette::Dark, Actual}; return true;             // button shadow
    case 17: resultado = {QPalette::Text, QPalette::Disabled}; return true; // grey text
    case 18: resultado = {QPalette::ButtonText, Actual}; return true;
    case 19: resultado = {QPalette::HighlightedText, QPalette::Inactive}; return true;
    case 20: resultado = {QPalette::Light, Actual}; return true;            // button highlight
    case 21: resultado = {QPalette::Shadow, Actual}; return true;           // 3-D dark shadow
    case 22: resultado = {QPalette::Midlight, Actual}; return true;         // 3-D light
    case 23: resultado = {QPalette::ToolTipText, Actual}; return true;
    case 24: resultado = {QPalette::ToolTipBase, Actual}; return true;
    case 26: resultado = {QPalette::Link, Actual}; return true;             // hot-tracked item
    case 27: resultado = {QPalette::Highlight, QPalette::Active}; return true;
    case 28: resultado = {QPalette::Highlight, QPalette::Inactive}; return true;
    case 29: resultado = {QPalette::Highlight, Actual}; return true;        // menu highlight
    case 30: resultado = {QPalette::Window, Actual}; return true;           // menu bar
    // Negative numbers, 25 and anything above 30 return false and leave resultado untouched.
    default: return false;
    }
}

} // namespace

QColor corSistema(int numero, QPalette::ColorGroup grupo)
{
    Papel papel;
    // An unknown number gives opaque black, with no error.
    if (!papelDe(numero, papel))
        return QColor(Qt::black);
    const QPalette paleta = QGuiApplication::palette();
    // corSistema(8, QPalette::Disabled) reads Text from the disabled group. corSistema(17,
    // QPalette::Active) still reads the disabled Text, because entry 17 fixes its group.
    return paleta.color(papel.grupo == QPalette::Current ? grupo : papel.grupo, papel.papel);
}

quint32 traduzCor(quint32 valor)
{
    // A value without the high bit is taken as 0x00BBGGRR already and returned unchanged, whatever
    // its top byte holds.
    if (!(valor & BitCorSistema))
        return valor;
    // Clearing the bit leaves the number, so 0x8000000F gives 15. That colour is read with the
    // default Active group and encoded back as 0x00BBGGRR.
    return valorDeCor(corSistema(int(valor & ~BitCorSistema)));
}

QColor corDeValor(quint32 valor)
{
    valor = traduzCor(valor);
    // The low byte is red, then green, then blue, and the top byte is ignored: 0x0000FF gives
    // (255, 0, 0).
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

quint32 valorDeCor(const QColor &cor)
{
    const QRgb rgb = cor.rgb();
    // Alpha is dropped: (0, 0, 255) becomes 0x00FF0000.
    return quint32(qRed(rgb)) | (quint32(qGreen(rgb)) << 8) | (quint32(qBlue(rgb)) << 16);
}

} // namespace qrx
