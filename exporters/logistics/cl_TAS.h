#pragma once

#include "ExportadorUrbanos.h"

namespace qrx {

// The TAS control file (export type 5): only the control file, mailed to the operator with
// the subject of setting SMTP / Assunto, then opened.
class cl_TAS : public ExportadorUrbanos {
public:
    PedidoEntrega entrega(const ResultadoExportacao &resultado) const override;

protected:
    QString nomeClasse() const override { return QStringLiteral("cl_TAS"); }
};

} // namespace qrx
