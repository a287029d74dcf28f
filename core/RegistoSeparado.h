#pragma once

#include "CampoRegisto.h"

#include <QChar>
#include <QList>
#include <QString>

namespace qrx {

// A separated record of a partner file: named fields, no quoting and no padding. The
// separator inside a value would move every later field along at the partner, so it becomes a
// blank there; the record counts how often that happened.
class RegistoSeparado {
public:
    // Whether the last field is followed by the separator too ("a+b+") or not ("a;b").
    enum class Fim { ComSeparador, SemSeparador };

    using Campo = CampoRegisto;

    explicit RegistoSeparado(QChar separador, Fim fim = Fim::ComSeparador);

    void acrescenta(const QString &nome, const QString &valor);
    // A field that runs straight into the next one, or that ends the record, with no separator
    // after it; a separator inside it still becomes a blank.
    void acrescentaSemSeparador(const QString &nome, const QString &valor);
    // The fields of another record with the same separator, after these (the part of a record
    // that stays the same for many is built once).
    void acrescenta(const RegistoSeparado &outro);

    const QString &texto() const { return m_texto; }
    const CamposRegisto &campos() const { return m_campos; }
    int separadoresSubstituidos() const { return m_substituidos; }

private:
    void junta(const QString &nome, const QString &valor, bool comSeparador);

    QChar m_separador;
    Fim m_fim;
    QString m_texto;
    CamposRegisto m_campos;
    int m_substituidos = 0;
    bool m_colado = false;   // the last field wants no separator before the next
};

} // namespace qrx
