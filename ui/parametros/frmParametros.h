#pragma once

#include "ApresentacaoTipo.h"

#include <SeccoesExportacao.h>

#include <QHash>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace qrx {

class Interaccao;
class qrxBotao;
class qrx_input;

// "Configuração": the MDI child in which an administrator chooses the export type and edits
// the settings of the settings file.
//
// Every section is loaded into its fields at opening, whatever the type, and confirming writes
// every section back, so the sections of the types not shown keep what they hold. A field the
// person did not touch writes back the stored text even where the field's length limit cut
// what it shows, and a list whose stored position it cannot show writes the stored position.
class frmParametros : public QWidget {
    Q_OBJECT
public:
    explicit frmParametros(QWidget *parent = nullptr);
    ~frmParametros() override;

    // The settings file read and written; FicheiroConfiguracao unless set. Setting another
    // file loads the window afresh from it.
    void setFicheiroConfiguracao(const QString &ficheiro);
    const QString &ficheiroConfiguracao() const { return m_ficheiro; }

    // Who is told about failures; message boxes owned by this window unless set.
    void setInteraccao(Interaccao *interaccao);

    // Writes every section from its fields, in the file's order. Raises QrxError. A section
    // that could not be read at opening is left as it is in the file.
    void GravaConfiguracao();

    // The controls, by the names the window gives them.
    qrx_input *Campo(int indice) const;
    qrx_input *tb_tt_campo(int indice) const;
    QComboBox *cbTIpo() const { return m_cbTIpo; }
    QComboBox *listaCTT(const QString &nome) const;
    qrxBotao *btConf() const { return m_btConf; }
    qrxBotao *btSair() const { return m_btSair; }
    qrxBotao *btLista() const { return m_btLista; }
    qrxBotao *botaoPasta(int indice) const;   // qrxBotao(0), qrxBotao(1)

    // Whether a group is shown by the current type (not whether the window is on screen).
    bool grupoMostrado(GrupoParametros grupo) const;

    QSize sizeHint() const override;

    // Whether a field or list differs from what was loaded or last written.
    bool alterado() const;

protected:
    void showEvent(QShowEvent *evento) override;
    // Unwritten edits are dropped only when the person says so.
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    enum Seccao { SecConfiguracao, SecUrbanos, SecProAlliance, SecSMTP, SecRsContreras, SecCTT,
                  SecTorresTir, NumeroSeccoes };

    void criaControlos();
    QGroupBox *criaGrupo(const QString &nome, const QString &titulo);
    qrx_input *novoCampo(QWidget *grupo, int indice, int maximo = 0);
    qrx_input *novoCampoTorrestir(QWidget *grupo, int indice, int maximo = 0);
    QComboBox *novaLista(QWidget *grupo, const QString &nome, const QStringList &textos);
    qrxBotao *novoBotaoPasta(QWidget *grupo, const QString &nome, int indice, qrx_input *campo);

    void limpaCampos();
    void PreencheEcran();
    void mostraErro(const QString &textoErro, const QString &funcao);
    void mudaTipo(int posicao);
    void ajustaTamanho(QSize twips);
    void escolhePasta(qrx_input *campo);
    void confirma();
    // The first shown value that cannot be written: its message, and the field gets the focus.
    bool verificaValores();
    QString nomeCampo(const qrx_input *campo) const;
    QStringList estadoActual() const;
    void fecha();

    void mostraTexto(qrx_input *campo, const QString &valor);
    QString valorCampo(const qrx_input *campo) const;

    QString m_ficheiro;
    Interaccao *m_interaccao = nullptr;
    std::unique_ptr<Interaccao> m_interaccaoJanela;

    QVector<qrx_input *> m_campos;
    QVector<qrx_input *> m_camposTorrestir;
    QHash<QString, QComboBox *> m_listasCTT;
    QVector<QWidget *> m_ordemTabulacao;
    QHash<const qrx_input *, QString> m_guardados;
    QGroupBox *m_grupos[NumeroGruposParametros] = {};
    QLabel *m_rotuloEAN = nullptr;
    QComboBox *m_cbTIpo = nullptr;
    qrxBotao *m_btLista = nullptr;
    qrxBotao *m_botoesPasta[2] = {};
    qrxBotao *m_btConf = nullptr;
    qrxBotao *m_btSair = nullptr;

    // What the file held where a list cannot show it.
    // The stored export type; nothing when the stored text is no valid type, which is then
    // written back only if the person picks a type.
    std::optional<qint16> m_tipoGuardado;
    DadosCTT m_cttGuardado;
    bool m_seccaoLida[NumeroSeccoes] = {};
    QSize m_tamanho;
    bool m_jaMostrada = false;
    QStringList m_estadoGuardado;
};

} // namespace qrx
