#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace qrx {

class ModeloListaPesquisa;
class Recordset;

// The pick list's window: the rows, a filter line that narrows them as the person types
// (any column, case-insensitive), Enter or a double click to choose, Escape to cancel.
class JanelaListaPesquisa : public QDialog {
    Q_OBJECT
public:
    JanelaListaPesquisa(const QString &titulo, const Recordset &dados, QWidget *parent = nullptr);

    // The first column of the chosen row; "" until a row is chosen.
    const QString &escolha() const { return m_escolha; }

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void filtra(const QString &texto);
    void escolhe();
    void escolheLinha(const QModelIndex &indice);

    ModeloListaPesquisa *m_modelo;
    QSortFilterProxyModel *m_filtro;
    QLineEdit *m_linhaFiltro;
    QTableView *m_tabela;
    QString m_escolha;
};

} // namespace qrx
