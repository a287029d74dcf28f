#pragma once

#include <QString>

namespace qrx {

// A value of the parameters screen and what it has to be before it is written.
struct ValorParametro {
    enum class Tipo {
        Pasta,         // an existing folder the program can write into
        PastaOpcional, // empty, or as Pasta
        EAN,           // empty, or 13 digits whose last is the check digit
        Numero,        // empty, or a whole number
    };
    QString campo; // the field as the screen names it
    QString valor;
    Tipo tipo;
};

// The check digit of the first twelve digits of an EAN-13 code.
int DigitoControloEAN(const QString &dozeDigitos);
bool EANValido(const QString &codigo);

// What is wrong with the value, naming its field; "" when it can be written.
QString VerificaParametro(const ValorParametro &valor);

} // namespace qrx
