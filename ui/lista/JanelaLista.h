#pragma once

#include <HistoricoExportacoes.h>
#include <ResultadoExportacao.h>

#include <QColor>
#include <QDate>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;

namespace qrx {

class CDataAccess;
class DocumentGrid;
class Entregador;
class ExecucaoExportacao;
class ExportadorIntervalo;
class ExportadorLista;
class Interaccao;
class Recordset;
class Relogio;
class LinhaEstado;
class qrxBotao;
class JanelaLista;
class JanelaPrevisualizacao;

// What makes one list window its type's: captions, size, which buttons, how the grid's columns
// are laid out after each "Extrair", the totals line, what confirming ends with.
struct DescricaoJanelaLista {
    QString titulo = QStringLiteral("Processamento");
    QSize tamanhoTwips{9990, 6945};
    QColor corFundo{0xD5, 0xDE, 0xF2};          // &H00F2DED5&
    bool maximizaAoActivar = true;
    QString textoConfirmar = QStringLiteral("&Confirmar");
    // The button that inverts every row's tick; "" when the window has none.
    QString textoMarcar;
    // What that button does, as its tooltip.
    QString dicaMarcar;
    bool comTotais = false;
    // No choice per row: confirming writes every listed document.
    bool exportaTodasAsLinhas = false;
    // The "Incluir documentos já enviados" box; a type that marks nothing lists every document.
    bool comEnviados = true;
    // After a run that was not interrupted: close the window, and the message to show.
    bool fechaAoConfirmar = false;
    QString mensagemFim;
    // A range of days, "Data Inicial" (the first of the month) to "Data Final" (today), instead
    // of one day and "Incluir documentos já enviados": the window of a range exporter, whose
    // confirmation writes the grid as a workbook and marks nothing.
    bool intervaloDatas = false;
    // A list whose only row holds no document is still shown (the carriers' empty day).
    std::function<void(DocumentGrid &grelha)> dispoeColunas;
    std::function<QString(const Recordset &lista)> textoTotais;
    // Confirming takes the ticked rows in the order the grid shows them (grouped or sorted),
    // not in the list's order.
    bool ordemMostrada = false;
    // What the button of a cell does (dispoeColunas gives the column its button); linha is the
    // list's row.
    std::function<void(JanelaLista &janela, int linha, const QString &coluna)> botaoCelula;
};

// The shared window of the list-then-export types: a day, "Incluir documentos já enviados",
// "Extrair" into the document grid, ticks and corrections in the grid, "&Confirmar" through
// the export run, "&Sair". Each type's window is this window with its description. With a
// range exporter it takes a range of days and writes the grid as a workbook.
class JanelaLista : public QWidget, public JanelaComHistorico {
    Q_OBJECT
public:
    JanelaLista(DescricaoJanelaLista descricao, std::unique_ptr<ExportadorLista> exportador,
                QWidget *parent = nullptr);
    // A window with intervaloDatas set.
    JanelaLista(DescricaoJanelaLista descricao, std::unique_ptr<ExportadorIntervalo> exportador,
                QWidget *parent = nullptr);
    ~JanelaLista() override;

    // Set by the main window before Mostra.
    CDataAccess *bd = nullptr;

    // Formats the grid and shows the window.
    void Mostra();

    // Who hears the window's messages (message boxes when none), what time it is (the system
    // clock when none), who delivers (the desktop's deliveries when none); not owned.
    void setInteraccao(Interaccao *interaccao);
    void setRelogio(const Relogio *relogio);
    void setEntregador(Entregador *entregador);
    // The settings file of the type; the program's unless set.
    void setFicheiroConfiguracao(const QString &ficheiro);
    // Each confirmation is journalled there (not owned); nothing is while none is given.
    void setHistorico(const HistoricoExportacoes *historico) override { m_historico = historico; }

    const DescricaoJanelaLista &descricao() const { return m_descricao; }
    // The list exporter (not in a range window).
    ExportadorLista &exportador() const { return *m_exportador; }
    // The result of the last confirmation.
    const ResultadoExportacao &ultimoResultado() const { return m_ultimoResultado; }

    QDateEdit *CampoData() const { return m_campoData; }
    // 0 the day or first day, 1 the last day of a range (nullptr in a one-day window).
    QDateEdit *CampoData(int indice) const { return indice == 1 ? m_campoDataFinal : m_campoData; }
    QCheckBox *cbApagados() const { return m_cbApagados; }
    qrxBotao *btExtrair() const { return m_btExtrair; }
    QLabel *lbTotais() const { return m_lbTotais; }
    QProgressBar *Pb() const { return m_pb; }
    DocumentGrid *Grelha() const { return m_grelha; }
    qrxBotao *btConf() const { return m_btConf; }
    qrxBotao *btMarcar() const { return m_btMarcar; }
    qrxBotao *btSair() const { return m_btSair; }
    // "Pré-visualizar" (not in a range window).
    qrxBotao *btPrever() const { return m_btPrever; }
    // "Repetir entrega": shown after a run whose delivery failed; the same files again.
    qrxBotao *btRepetir() const { return m_btRepetir; }
    // What the last run did, with its summary on "Detalhes".
    LinhaEstado *Estado() const { return m_estado; }

    // Whether the grid shows the list of the day (or range) and options the window shows: a
    // list extracted for something else is never confirmed.
    bool listaActual() const;

    void btExtrair_Click();
    void btMarcar_Click();
    void btConf_Click();
    void btRepetir_Click();
    // The files the ticked rows would make, shown before anything is written; the preview's
    // window, nullptr when there was nothing to show.
    JanelaPrevisualizacao *btPrever_Click();

    // The size the description gives.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    // Enter in the day fields extracts.
    bool eventFilter(QObject *objecto, QEvent *evento) override;
    // A run in progress keeps the window open.
    void closeEvent(QCloseEvent *evento) override;

private:
    // What a list is extracted for.
    struct PedidoLista {
        QDate primeiro;
        QDate ultimo;
        bool enviados = false;
        friend bool operator==(const PedidoLista &, const PedidoLista &) = default;
    };

    JanelaLista(DescricaoJanelaLista descricao, QWidget *parent);
    PedidoLista pedidoMostrado() const;
    QString textoPedido(const PedidoLista &pedido) const;
    // Buttons, grid and message line as the list stands against what the window shows.
    void actualizaEstadoLista();
    // The window as wide as the grid's columns need, within the room it has.
    void ajustaLargura();
    // The room a window of this size has: the main window's area, or the screen.
    QSize espacoDisponivel() const;
    void mostraEntregaFalhada();
    void criaControlos();
    void datasIniciais();
    void exportaIntervalo();
    void dispoe();
    Interaccao &interaccao();
    const Relogio &relogio() const;
    // Who delivers: the one set, else the desktop's.
    Entregador &entregador();
    // A run of the window's exporter that talks through `interaccao`.
    std::unique_ptr<ExecucaoExportacao> execucao(Interaccao &interaccao);
    // The ticked rows that hold a document.
    QVector<int> linhasAExportar();
    QVector<int> linhasEscolhidas() const;
    // What the journal is told at the start of a run of this window.
    DiarioExecucao::Inicio inicioDiario() const;
    void fecha();

    DescricaoJanelaLista m_descricao;
    std::unique_ptr<ExportadorLista> m_exportador;
    std::unique_ptr<ExportadorIntervalo> m_exportadorIntervalo;
    Interaccao *m_interaccao = nullptr;
    std::unique_ptr<Interaccao> m_interaccaoJanela;
    const Relogio *m_relogio = nullptr;
    std::unique_ptr<Relogio> m_relogioSistema;
    Entregador *m_entregador = nullptr;
    std::unique_ptr<Entregador> m_entregaJanela;
    ResultadoExportacao m_ultimoResultado;
    bool m_emExecucao = false;
    // What the list in the grid was extracted for; nothing before the first "Extrair".
    std::optional<PedidoLista> m_extraida;
    bool m_temLinhas = false;
    // The message line's text while it says the list is out of date.
    QString m_avisoListaAntiga;
    const HistoricoExportacoes *m_historico = nullptr;
    QString m_ficheiroConfiguracao;

    QFrame *m_frame = nullptr;
    QLabel *m_titulo = nullptr;
    QDateEdit *m_campoData = nullptr;
    QLabel *m_tituloFinal = nullptr;
    QDateEdit *m_campoDataFinal = nullptr;
    QCheckBox *m_cbApagados = nullptr;
    qrxBotao *m_btExtrair = nullptr;
    QLabel *m_lbTotais = nullptr;
    QProgressBar *m_pb = nullptr;
    DocumentGrid *m_grelha = nullptr;
    qrxBotao *m_btConf = nullptr;
    qrxBotao *m_btMarcar = nullptr;
    qrxBotao *m_btSair = nullptr;
    qrxBotao *m_btPrever = nullptr;
    qrxBotao *m_btRepetir = nullptr;
    LinhaEstado *m_estado = nullptr;
};

} // namespace qrx
