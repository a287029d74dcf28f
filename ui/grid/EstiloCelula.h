#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace qrx {

class Recordset;

// A named look for cells. Unset parts keep the view's own.
struct EstiloCelula {
    std::optional<QFont> fonte;
    QColor corTexto;          // invalid: unchanged
    QColor corFundo;          // invalid: unchanged
};

// Applies a style to the rows for which the condition holds; the first matching rule wins.
struct RegraEstilo {
    QString estilo;
    std::function<bool(const Recordset &rs, int linha)> condicao;

    // The field's text (Null as "") equal / not equal to the given text.
    static RegraEstilo campoIgual(const QString &estilo, const QString &campo, const QString &texto);
    static RegraEstilo campoDiferente(const QString &estilo, const QString &campo,
                                      const QString &texto);
};

// The plain text of a value for comparisons and grouping: Null and Empty give "".
QString textoSimples(const QVariant &valor, const QLocale &locale = QLocale());

} // namespace qrx
