#pragma once

#include <CDataAccess.h>

#include <QString>

namespace qrx {

class Dialecto;

// The statements of the selection window's pick lists, beside the selection they serve.
namespace ListasSelecao {

// The document types a person may pick, with their descriptions.
Instrucao tipos(const Dialecto &dialecto);
// The numbers of one type, year and series, with date and customer name.
Instrucao numeros(const Dialecto &dialecto, const QString &tipo, qint64 ano, qint64 serie);
// The customers with documents of one type, year and series.
Instrucao clientes(const QString &tipo, qint64 ano, qint64 serie);

} // namespace ListasSelecao

} // namespace qrx
