#pragma once

#include <LoteFicheiros.h>

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qrx {

// "Pré-visualizar": the files a run would write, as they would be written, line by line, with a
// column ruler; the record under the cursor named field by field from the record's own layout;
// each character Windows-1252 cannot hold marked and listed with its document and field.
class JanelaPrevisualizacao : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrevisualizacao(QList<FicheiroEnsaio> ficheiros, QWidget *parent = nullptr);
    ~JanelaPrevisualizacao() override;

    // What a field whose name is a code holds ("A": "Código do cliente"): the legend shows both.
    void setDescricaoCampo(std::function<QString(const QString &campo)> descricao);

    const QList<FicheiroEnsaio> &ficheiros() const { return m_ficheiros; }
    int ficheiroActual() const { return m_actual; }
    void mostraFicheiro(int indice);
    // Puts the cursor on a line and column of the file shown (both 1-based).
    void vaiPara(qint64 linha, int coluna);

    QComboBox *cbFicheiro() const { return m_cbFicheiro; }
    QPlainTextEdit *texto() const { return m_texto; }
    QLabel *regua() const { return m_regua; }
    // "Linha 3, coluna 45: Nome do cliente (colunas 323 a 357)".
    QLabel *lbPosicao() const { return m_lbPosicao; }
    // The fields of the record under the cursor, in the order of their columns.
    QLabel *lbCampos() const { return m_lbCampos; }
    QListWidget *lstForaDoCodigo() const { return m_lstForaDoCodigo; }
    QPushButton *btFechar() const { return m_btFechar; }
    // The column (1-based) the ruler marks: the cursor's.
    int colunaMarcadaRegua() const { return m_colunaRegua; }
    // A field as the legend names it: "Nome 13-52", "A (Código do cliente) 1-5", or "Titulo
    // (vazio)" for one that takes no column.
    QString textoCampo(const CampoRegisto &campo) const;

    // The ruler's text from column `primeira` (1-based) for `colunas` columns: the tens over
    // the units.
    static QString textoRegua(int primeira, int colunas);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void actualizaPosicao();
    void actualizaRegua();
    // The fields of the line (0-based in the file); nullptr for a line the run did not write.
    const CamposRegisto *camposDaLinha(qint64 linha) const;

    QString nomeCampo(const CampoRegisto &campo) const;

    QList<FicheiroEnsaio> m_ficheiros;
    int m_actual = -1;
    int m_colunaRegua = 0;
    std::function<QString(const QString &)> m_descricaoCampo;

    QComboBox *m_cbFicheiro = nullptr;
    QLabel *m_regua = nullptr;
    QPlainTextEdit *m_texto = nullptr;
    QLabel *m_lbPosicao = nullptr;
    QLabel *m_lbCampos = nullptr;
    QListWidget *m_lstForaDoCodigo = nullptr;
    QPushButton *m_btFechar = nullptr;
};

} // namespace qrx
