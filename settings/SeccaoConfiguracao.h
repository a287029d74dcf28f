#pragma once

#include "ValoresPrograma.h"

#include <QString>

namespace qrx {

// Section "Configuracao": output folder, own EAN code and export type. Each call reads or
// writes the settings file named by FicheiroConfiguracao unless another file is given.

QString LeDirectoria(const QString &ficheiro = FicheiroConfiguracao);
bool GravaDirectoria(const QString &valor, const QString &ficheiro = FicheiroConfiguracao);
// The output folder the exports write into: Directoria as an absolute path, a relative one
// taken from the settings file's folder (as BaseDados is). Raises QrxError naming the section
// and key when it is not set.
QString PastaDestino(const QString &ficheiro = FicheiroConfiguracao);

QString LeEAN(const QString &ficheiro = FicheiroConfiguracao);
bool GravaEAN(const QString &valor, const QString &ficheiro = FicheiroConfiguracao);

// By the integer rule; a missing file or key is 0 (not configured yet). A stored value that is
// no number (blank included) or lies outside the 16-bit range raises QrxError naming the file,
// section, key and value: taking it as 0 would send the partner another type's format. A
// number the table does not know works as the table says (TiposExportacao::efectivo).
qint16 LeTipoExportacao(const QString &ficheiro = FicheiroConfiguracao);
bool GravaTipoExportacao(qint16 tipo, const QString &ficheiro = FicheiroConfiguracao);

} // namespace qrx
