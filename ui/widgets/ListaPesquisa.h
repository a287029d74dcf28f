#pragma once

#include <CDataAccess.h>

#include <QString>

class QWidget;

namespace qrx {

// The pick list: a modal list of a query's rows with a type-ahead filter; returns the first
// column of the chosen row, "" when the person chose nothing.
class ListaPesquisa {
public:
    void setLigacao(CDataAccess *bd) { m_bd = bd; }
    void setTitulo(const QString &titulo) { m_titulo = titulo; }
    void setQuery(const Instrucao &query) { m_query = query; }

    QString Mostra(QWidget *parent);

private:
    CDataAccess *m_bd = nullptr;
    QString m_titulo;
    Instrucao m_query{QString()};
};

} // namespace qrx
