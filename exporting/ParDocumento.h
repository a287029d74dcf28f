#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qrx {

// A (document type, series) pair of the settings that selects documents.
struct ParDocumento {
    QString tipo;
    qint64 serie = 0;
};

// Where a section keeps a pair: the values read and the names of their two keys.
struct ChavesParDocumento {
    const QString &tipo;
    const QString &serie;
    const char16_t *chaveTipo;
    const char16_t *chaveSerie;
};

// The pair the keys `chaveTipo` and `chaveSerie` of `seccao` ("secção CTT") hold: none when both
// are blank; a type without a numeric series, or a series without a type, is a settings error
// (QrxError from `origem`) naming both keys and their values.
std::optional<ParDocumento> leParDocumento(const QString &tipo, const QString &serie,
                                           QStringView chaveTipo, QStringView chaveSerie,
                                           const QString &seccao, const QString &origem);
std::optional<ParDocumento> leParDocumento(const ChavesParDocumento &chaves, const QString &seccao,
                                           const QString &origem);

} // namespace qrx
