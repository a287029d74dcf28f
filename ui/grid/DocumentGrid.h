#pragma once

#include "ColunaGrelha.h"
#include "EstiloCelula.h"
#include "Recordset.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QModelIndex;

namespace qrx {

class LoteFicheiros;
class ModeloAgrupado;
class ModeloDocumentos;
class VistaGrelha;
class ZonaAgrupamento;

// The document list grid of the processing windows (`Grelha`).
//
// Ownership: bind() takes the recordset over (Recordset is move-only); the grid keeps it until
// the next bind() or its own end. Windows read ticks and edited cells back through
// recordset(), valor() and marcada(). Rows are addressed by their recordset position
// (0-based); columns by position (1 = the first field of the recordset, the unbound
// check-box column not counted) or by key (field name, or "CheckBox"), and internally by
// the model column that coluna() returns.
//
// Default behaviours: a click in the "CheckBox" column inverts that row's check state; space
// inverts the current row's check state whatever the column (and, on an editable boolean
// field, that field too); the check-box column shows the row's check state. The signals
// report each event after that, for what a window adds.
class DocumentGrid : public QWidget {
    Q_OBJECT
public:
    explicit DocumentGrid(QWidget *parent = nullptr);
    ~DocumentGrid() override;

    static QString chaveCheckBox();
    static QString textoAvisoAgrupamento();

    // Grouping area with its prompt, Verdana 8 bold headings, style "Normal" Verdana 8, no
    // rows added or deleted, cells not editable until a window allows it.
    void FormataGrelha();

    void bind(Recordset rs);
    void limpa();
    bool ligada() const;
    Recordset &recordset();
    const Recordset &recordset() const;
    int numeroLinhasRecordset() const;

    // Columns.
    void adicionaColunaCheckBox(int larguraTwips = 505);
    int numeroColunas() const;
    int coluna(int posicao) const;              // -1 when absent
    int coluna(const QString &chave) const;     // -1 when absent
    const ColunaGrelha &definicaoColuna(int coluna) const;
    void setTitulo(int coluna, const QString &titulo);
    // What the column holds, shown as the heading's tooltip (headings that are codes).
    void setDescricao(int coluna, const QString &descricao);
    void setLarguraTwips(int coluna, int twips);
    int larguraTwips(int coluna) const;          // from the view, 15 twips = 1 pixel
    // Columns without a width of their own as wide as their heading and their values (up to
    // a limit: long texts are cut, with the whole value as the cell's tooltip).
    void ajustaLarguras(int maximoPixeis = 400);
    // The width in pixels that shows every visible column whole, with the frame and the
    // vertical scroll bar.
    int larguraNecessaria() const;
    void setSoLeitura(int coluna, bool soLeitura);
    void setFocavel(int coluna, bool focavel);
    void setOculta(int coluna, bool oculta);
    void setFormato(int coluna, const QString &padrao);
    void setBotao(int coluna, bool botao);
    void setEdicaoPermitida(bool permitida);
    bool edicaoPermitida() const;

    // Styles: a named look, applied to the rows a rule picks (first matching rule wins).
    void defineEstilo(const QString &nome, const EstiloCelula &estilo);
    EstiloCelula estilo(const QString &nome) const;
    void adicionaRegraEstilo(const RegraEstilo &regra);
    void limpaRegrasEstilo();
    QString estiloDaLinha(int linhaRecordset) const;

    // Check state.
    bool marcada(int linhaRecordset) const;
    void setMarcada(int linhaRecordset, bool marcada);
    void invertMarca(int linhaRecordset);
    void invertTodasMarcas();
    void setValorCheckBox(std::function<bool(int)> valor);

    // Cell values: as stored, as shown, and written by the window (read-only or not).
    QVariant valor(int linhaRecordset, int coluna) const;
    QString texto(int linhaRecordset, int coluna) const;
    bool setValor(int linhaRecordset, int coluna, const QVariant &valor);

    // The grid's rows in display order, group rows included, whatever is collapsed.
    int numeroLinhas() const;
    bool eLinhaDados(int linha) const;
    int linhaRecordset(int linha) const;        // -1 for a group row
    QVector<int> linhasDados() const;           // recordset rows in display order
    int linhaActual() const;                    // recordset row of the cursor, -1 on a group
    int colunaActual() const;
    void setCelulaActual(int linhaRecordset, int coluna);

    // Grouping by column keys, outermost first.
    void agrupaPor(const QString &chave);
    void retiraAgrupamento(const QString &chave);
    void limpaAgrupamento();
    QStringList agrupamento() const;
    void expandeTudo();
    void recolheTudo();

    // Writes the data rows in display order and the shown bound columns, under their
    // captions, as a workbook (the one spreadsheet writer). Raises QrxError when the file
    // cannot be written.
    // Given a batch, the workbook joins it instead of being put in place at once; `criado` as
    // FolhaCalculo takes it.
    void exportaFolha(const QString &caminho, LoteFicheiros *lote = nullptr,
                      const QDateTime &criado = {}) const;

    VistaGrelha *vista() const { return m_vista; }
    ZonaAgrupamento *zonaAgrupamento() const { return m_zona; }
    QAbstractItemModel *modeloMostrado() const;
    ModeloDocumentos *modeloDocumentos() const { return m_modelo; }

Q_SIGNALS:
    void cliqueCelula(int linhaRecordset, const QString &chaveColuna);
    void teclaPremida(int tecla, int linhaRecordset);
    void botaoCelula(int linhaRecordset, const QString &chaveColuna);
    void falhaEdicao(const QString &texto);

protected:
    void changeEvent(QEvent *event) override;

private:
    QModelIndex indiceMostrado(int linhaRecordset, int coluna) const;
    int linhaDoIndice(const QModelIndex &index) const;
    void aplicaColunas();
    void aplicaColuna(int coluna);
    void reconstroiAgrupamento();
    void iniciaArrasto(int coluna);
    void aoEspaco(const QModelIndex &actual);
    void aoClique(const QModelIndex &celula);
    void aoBotao(const QModelIndex &celula);

    ZonaAgrupamento *m_zona;
    VistaGrelha *m_vista;
    ModeloDocumentos *m_modelo;
    ModeloAgrupado *m_agrupado = nullptr;
    QStringList m_agrupamento;
};

} // namespace qrx
