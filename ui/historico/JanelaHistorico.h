#pragma once

#include <HistoricoExportacoes.h>

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qrx {

class DocumentGrid;
class Entregador;
class Interaccao;

// "Histórico": the journal's runs in the document grid, newest first, filtered by day, export
// type and document key; the chosen run's documents, files, deliveries and failures; "Abrir
// pasta" opens the run's output folder and "Verificar" checks that each file still in it is
// the one the run wrote (same SHA-256). A thin window over HistoricoExportacoes.
class JanelaHistorico : public QWidget {
    Q_OBJECT
public:
    explicit JanelaHistorico(const HistoricoExportacoes &historico, QWidget *parent = nullptr);
    ~JanelaHistorico() override;

    // Who hears the window's messages (message boxes when none); not owned.
    void setInteraccao(Interaccao *interaccao);
    // How a folder is opened (the desktop's file manager when none); false when it could not be.
    void setAbrePasta(std::function<bool(const QString &pasta)> abre)
    {
        m_abrePasta = std::move(abre);
    }
    // Who delivers a run's files again (the desktop's deliveries when none); not owned.
    void setEntregador(Entregador *entregador) { m_entregador = entregador; }

    // Reads the runs again with the filters as they stand.
    void actualiza();
    // The run shown in the detail (-1: none).
    qint64 execucaoActual() const { return m_execucao; }
    void mostraExecucao(int linha);
    void btAbrirPasta_Click();
    void btVerificar_Click();
    // The chosen run's failed delivery again, with the files it wrote.
    void btRepetir_Click();

    QCheckBox *cbDia() const { return m_cbDia; }
    QDateEdit *campoDia() const { return m_campoDia; }
    QComboBox *cbTipo() const { return m_cbTipo; }
    QLineEdit *campoDocumento() const { return m_campoDocumento; }
    QPushButton *btProcurar() const { return m_btProcurar; }
    DocumentGrid *grelhaExecucoes() const { return m_execucoes; }
    DocumentGrid *grelhaDocumentos() const { return m_documentos; }
    DocumentGrid *grelhaFicheiros() const { return m_ficheiros; }
    DocumentGrid *grelhaEntregas() const { return m_entregas; }
    DocumentGrid *grelhaFalhas() const { return m_falhas; }
    QPushButton *btAbrirPasta() const { return m_btAbrirPasta; }
    QPushButton *btVerificar() const { return m_btVerificar; }
    QPushButton *btRepetir() const { return m_btRepetir; }
    QLabel *lbEstado() const { return m_lbEstado; }

private:
    void aoMudarExecucao();
    Interaccao &interaccao();
    void limpaDetalhe();

    const HistoricoExportacoes &m_historico;
    Interaccao *m_interaccao = nullptr;
    std::unique_ptr<Interaccao> m_interaccaoJanela;
    std::function<bool(const QString &)> m_abrePasta;
    Entregador *m_entregador = nullptr;
    std::unique_ptr<Entregador> m_entregaJanela;
    std::optional<EntregaRegistada> m_entrega;
    qint64 m_execucao = -1;
    QString m_pasta;

    QCheckBox *m_cbDia = nullptr;
    QDateEdit *m_campoDia = nullptr;
    QComboBox *m_cbTipo = nullptr;
    QLineEdit *m_campoDocumento = nullptr;
    QPushButton *m_btProcurar = nullptr;
    DocumentGrid *m_execucoes = nullptr;
    QTabWidget *m_detalhe = nullptr;
    DocumentGrid *m_documentos = nullptr;
    DocumentGrid *m_ficheiros = nullptr;
    DocumentGrid *m_entregas = nullptr;
    DocumentGrid *m_falhas = nullptr;
    QPushButton *m_btAbrirPasta = nullptr;
    QPushButton *m_btVerificar = nullptr;
    QPushButton *m_btRepetir = nullptr;
    QLabel *m_lbEstado = nullptr;
};

} // namespace qrx
