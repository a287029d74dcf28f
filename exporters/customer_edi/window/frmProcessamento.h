#pragma once

#include <HistoricoExportacoes.h>
#include <TiposExportacao.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QCloseEvent;
class QDateEdit;
class QLabel;
class QProgressBar;

namespace qrx {

class CDataAccess;
class Interaccao;
class Relogio;
class LinhaEstado;
class qrxBotao;
class qrx_input;
struct SelecaoDocumentos;

// The processing window of the customer EDI export types: one document type, series and year,
// narrowed by number, date and customer ranges; every matching document is exported.
class frmProcessamento : public QWidget, public JanelaComHistorico {
    Q_OBJECT

public:
    explicit frmProcessamento(QWidget *parent = nullptr);
    ~frmProcessamento() override;

    // Set by the main window before Mostra.
    CDataAccess *bd = nullptr;

    void Mostra();
    void PreparaEcran();

    // Who hears the window's messages (message boxes when none is given) and what time it is
    // (the system clock when none is given); both must outlive the window.
    void setInteraccao(Interaccao *interaccao);
    void setRelogio(const Relogio *relogio);
    // Each run is journalled there (not owned); nothing is while none is given.
    void setHistorico(const HistoricoExportacoes *historico) override { m_historico = historico; }
    // The exporter of each type; the customer EDI exporters unless set.
    void setExportadores(const TiposExportacao &exportadores) { m_exportadores = exportadores; }
    // The settings file of the export type and folder; empty means the program's.
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiroConfiguracao = ficheiro; }

    qrx_input *campo(int indice) const { return m_campo.at(indice); }
    QCheckBox *Ck(int indice) const { return m_ck.at(indice); }
    qrxBotao *btLista(int indice) const { return m_btLista.at(indice); }
    QDateEdit *DTCampo(int indice) const { return m_dtCampo.at(indice); }
    qrxBotao *btConf() const { return m_btConf; }
    qrxBotao *btSair() const { return m_btSair; }
    QProgressBar *Pb() const { return m_pb; }
    // Why a value is refused and what the last run did.
    LinhaEstado *Estado() const { return m_estado; }

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    // A run in progress keeps the window open: it lets events run once per document.
    void closeEvent(QCloseEvent *evento) override;
    // The window's tab order is a circle of its own; in an MDI child Qt's would go on into the
    // area and the other windows, where a refused type could not follow.
    bool focusNextPrevChild(bool seguinte) override;

private:
    void criaControlos();
    void ligaEventos();
    void Ck_Click(int indice);
    void campo_Validate(int indice, bool &cancelar);
    void campo_KeyPress(int indice, int &tecla);
    void campo_Extra(int indice);
    void btLista_Click(int indice);
    void btConf_Click();
    void Processa();
    void fecha();
    bool tipoValido();
    // tipoValido, saying in the message line why a type is refused.
    bool validaTipo();
    void preencheLimites();
    // The ranges as the window shows them: numbers, dates and customers.
    QStringList limitesMostrados() const;
    SelecaoDocumentos selecao() const;
    void mostraErro(const QString &texto);
    Interaccao &interaccao();
    const Relogio &relogio() const;

    std::array<qrx_input *, 7> m_campo{};
    std::array<QCheckBox *, 2> m_ck{};
    std::array<qrxBotao *, 5> m_btLista{};
    std::array<QDateEdit *, 2> m_dtCampo{};
    std::array<QLabel *, 2> m_lblNumero{};
    std::array<QLabel *, 2> m_lblData{};
    qrxBotao *m_btConf = nullptr;
    qrxBotao *m_btSair = nullptr;
    QProgressBar *m_pb = nullptr;
    LinhaEstado *m_estado = nullptr;

    Interaccao *m_interaccao = nullptr;
    std::unique_ptr<Interaccao> m_interaccaoJanela;
    const Relogio *m_relogio = nullptr;
    const HistoricoExportacoes *m_historico = nullptr;
    std::unique_ptr<Relogio> m_relogioSistema;
    QString m_ficheiroConfiguracao;
    TiposExportacao m_exportadores;
    bool m_emExecucao = false;
    // Leaving the series by a click on "Confirmar" changed the ranges: that click is not a
    // confirmation of them.
    bool m_confirmacaoSuspensa = false;
};

} // namespace qrx
