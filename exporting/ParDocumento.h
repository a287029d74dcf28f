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

// The pair the keys `chaveTipo` and `chaveSerie` of `seccao` ("secção CTT") hold: none when both
// are blank; a type without a numeric series, or a series without a type, is a settings error
// (QrxError from `origem`) naming both keys and their values.
std::optional<ParDocumento> leParDocumento(const QString &tipo, const QString &serie,
                                           QStringView chaveTipo, QStringView chaveSerie,
                                           const QString &seccao, const QString &origem);

} // namespace qrx
