/*
 * Checks values from the parameters screen and returns a Portuguese message naming the field, or
 * an empty string when the value can be written. Folders are checked for existence, for being a
 * directory and for writability, by actually creating a temporary file. EAN codes are checked for
 * length, digits only and check digit, and numbers by parsing them as a 64-bit integer.
 * Surrounding spaces are trimmed before the checks, but messages quote the value as typed.
 */
#include "VerificacaoParametros.h"

#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>
#include <QTemporaryFile>

namespace qrx {

namespace {

// Accepts only ASCII 0 to 9; other Unicode digits fail, and so does an empty text.
bool soDigitos(const QString &texto)
{
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return !texto.isEmpty();
}

QString nomeado(const QString &campo)
{
    return u"O campo \"" % campo % u'"';
}

QString verificaPasta(const QString &campo, const QString &pasta)
{
    const QFileInfo info(pasta);
    if (!info.exists())
        return nomeado(campo) % u" indica a pasta \"" % pasta % u"\", que não existe.";
    if (!info.isDir())
        return nomeado(campo) % u" indica \"" % pasta % u"\", que não é uma pasta.";
    // Permission bits do not tell it everywhere (shares, access lists): a file is tried.
    QTemporaryFile ensaio(QDir(pasta).filePath(QStringLiteral(".qrxedi-XXXXXX")));
    if (!ensaio.open())
        return u"Não é possível escrever na pasta \"" % pasta % u"\" do campo \"" % campo % u"\".";
    return QString();
}

} // namespace

int DigitoControloEAN(const QString &dozeDigitos)
{
    int soma = 0;
    // Weights alternate 1, 3, 1, ... from the first digit, stopping at twelve digits or the end of
    // the text. For 400638133393 the sum is 89, giving (10 - 9) % 10 = 1.
    for (int i = 0; i < 12 && i < dozeDigitos.size(); ++i)
        soma += dozeDigitos.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum ending in 0 into check digit 0 rather than 10.
    return (10 - soma % 10) % 10;
}

bool EANValido(const QString &codigo)
{
    return codigo.size() == 13 && soDigitos(codigo)
        && codigo.at(12).digitValue() == DigitoControloEAN(codigo);
}

QString VerificaParametro(const ValorParametro &valor)
{
    // Checks use the trimmed text, but the messages below quote valor.valor untouched.
    const QString texto = valor.valor.trimmed();
    switch (valor.tipo) {
    case ValorParametro::Tipo::Pasta:
        if (texto.isEmpty())
            return nomeado(valor.campo) % u" está vazio: indique a pasta onde ficam os ficheiros.";
        return verificaPasta(valor.campo, texto);
    case ValorParametro::Tipo::PastaOpcional:
        return texto.isEmpty() ? QString() : verificaPasta(valor.campo, texto);
    case ValorParametro::Tipo::EAN:
        if (texto.isEmpty() || EANValido(texto))
            return QString();
        // A wrong length or a non-digit gets the format message; only a well-formed code with the
        // wrong last digit gets the expected check digit.
        if (texto.size() != 13 || !soDigitos(texto))
            return nomeado(valor.campo) % u" tem \"" % valor.valor
                % u"\": um código EAN tem 13 algarismos.";
        return nomeado(valor.campo) % u" tem \"" % valor.valor
            % u"\", cujo dígito de controlo devia ser " % QString::number(DigitoControloEAN(texto))
            % u'.';
    case ValorParametro::Tipo::Numero: {
        bool numero = false;
        // An empty text also fails to parse, which is why emptiness is accepted separately below.
        // Decimals and values beyond the 64-bit range are rejected.
        texto.toLongLong(&numero);
        if (texto.isEmpty() || numero)
            return QString();
        return nomeado(valor.campo) % u" tem \"" % valor.valor % u"\", que não é um número.";
    }
    }
    // Reached only by a tipo outside the enum's values, which is accepted.
    return QString();
}

} // namespace qrx
