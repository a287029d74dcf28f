#pragma once

#include "ColunaGrelha.h"
#include "EstiloCelula.h"
#include "Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace qrx {

// The flat table behind the document grid. It owns the bound recordset, keeps one check
// state per row, and writes cell edits straight into the recordset so that windows read
// them back from there.
class ModeloDocumentos : public QAbstractTableModel {
    Q_OBJECT
public:
    static QString chaveCheckBox() { return QStringLiteral("CheckBox"); }

    explicit ModeloDocumentos(QObject *parent = nullptr);

    // Replaces the list; the marks and the check-box column of the previous one go.
    void liga(Recordset rs);
    void desliga();
    bool ligado() const { return m_ligado; }
    Recordset &recordset() { return m_rs; }
    const Recordset &recordset() const { return m_rs; }

    void adicionaColunaCheckBox(int larguraTwips);
    const QVector<ColunaGrelha> &colunas() const { return m_colunas; }
    const ColunaGrelha &coluna(int c) const { return m_colunas.at(c); }
    // Changes a column's settings and refreshes its cells.
    void alteraColuna(int c, const std::function<void(ColunaGrelha &)> &alteracao);
    int colunaDaChave(const QString &chave) const;      // case-insensitive; -1 when absent
    int colunaDoCampo(int campo) const;                 // -1 when absent

    void setEdicaoPermitida(bool permitida);
    bool edicaoPermitida() const { return m_edicao; }
    bool editavel(int c) const;

    void setLocale(const QLocale &locale);
    const QLocale &locale() const { return m_locale; }

    // Check state of the rows (recordset positions).
    bool marcada(int linha) const { return m_marcas.value(linha, false); }
    void setMarcada(int linha, bool marcada);
    void invertMarca(int linha);
    void invertTodasMarcas();
    // What the check-box column shows for a row; by default the row's check state.
    void setValorCheckBox(std::function<bool(int)> valor);
    bool valorCheckBox(int linha) const;

    void defineEstilo(const QString &nome, const EstiloCelula &estilo);
    bool temEstilo(const QString &nome) const { return m_estilos.contains(nome); }
    EstiloCelula estilo(const QString &nome) const { return m_estilos.value(nome); }
    void adicionaRegra(const RegraEstilo &regra);
    void limpaRegras();
    QString estiloDaLinha(int linha) const;     // "Normal" when no rule applies

    // The value as shown (number formats, regional text); "" for Null and check boxes.
    QString texto(int linha, int c) const;
    QVariant valor(int linha, int c) const;
    // Writes a value into the recordset whatever the column's read-only flag (for windows).
    bool escreve(int linha, int c, const QVariant &valor);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void falhaEdicao(const QString &texto);

private:
    bool eBooleano(int c) const;
    bool eNumero(int c) const;
    QVariant converteEdicao(int c, const QVariant &valor, bool *ok) const;
    int indiceEstilo(int linha) const;       // into m_regras, -1 for "Normal"
    void estilosMudaram();
    void linhaMudou(int linha);

    Recordset m_rs;
    bool m_ligado = false;
    QVector<ColunaGrelha> m_colunas;
    QVector<bool> m_marcas;
    std::function<bool(int)> m_valorCheckBox;
    bool m_edicao = false;
    QLocale m_locale;
    QHash<QString, EstiloCelula> m_estilos;
    QVector<RegraEstilo> m_regras;
    mutable QVector<qint16> m_estiloLinha;   // cached rule per row; -2 unknown
};

} // namespace qrx
