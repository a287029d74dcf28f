#pragma once

// What the fuzz targets share: the regional settings they run under and the check that turns
// a broken promise into a finding, like a crash, so libFuzzer keeps the input.

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qrx::fuzz {

[[noreturn]] inline void falha(const char *condicao, const QString &detalhe)
{
    std::fprintf(stderr, "\n== promessa quebrada: %s\n%s\n", condicao, qUtf8Printable(detalhe));
    std::abort();
}

// Every kind of separator: comma and point decimals; point, blank, no-break space, narrow
// no-break space and apostrophe groups; Arabic separators and a minus that is not "-".
inline const QList<QLocale> &locais()
{
    static const QList<QLocale> lista = [] {
        QList<QLocale> l{QLocale::c()};
        for (const char *nome : {"pt_PT", "es_ES", "en_US", "de_DE", "fr_FR", "de_CH", "ar_EG",
                                 "fa_IR", "sv_SE", "hi_IN", "ja_JP", "he_IL"})
            l.append(QLocale(QString::fromLatin1(nome)));
        return l;
    }();
    return lista;
}

inline QByteArray bytes(const std::uint8_t *dados, std::size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}

// Shows a text with its invisible characters, for the reports.
inline QString visivel(const QString &texto)
{
    QString saida;
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            saida += c;
    }
    return u'"' + saida + u'"';
}

} // namespace qrx::fuzz

#define QRX_FUZZ_VERIFICA(condicao, detalhe)                                                    \
    do {                                                                                        \
        if (!(condicao))                                                                        \
            ::qrx::fuzz::falha(#condicao, (detalhe));                                           \
    } while (false)
