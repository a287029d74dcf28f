#pragma once

#include <TiposExportacao.h>

#include <QList>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace qrx {

class CDataAccess;
class HistoricoExportacoes;
class Interaccao;
class JanelaHistorico;

// The MDI main window: menus, toolbar, status bar, the processing windows of the export type
// and the window placement kept per user.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int PaineisEstado = 6;
    static constexpr int PainelServidor = 4;

    // tipos: the export-type table with the windows the program registered.
    // interaccao answers the window's messages; nullptr: message boxes over this window.
    explicit frmMain(TiposExportacao tipos, QWidget *parent = nullptr,
                     Interaccao *interaccao = nullptr);
    ~frmMain() override;

    // The shared connection; set by the start-up before the window is shown. Not owned.
    void setMybd(CDataAccess *bd) { m_mybd = bd; }
    CDataAccess *mybd() const { return m_mybd; }

    // Opens a new processing window of the configured export type; false when none opened.
    // Its runs are journalled in the history.
    bool ChamaProcessamento();
    // The "Histórico" window (one at a time), its runs read again.
    JanelaHistorico *abreHistorico();
    // The journal of the runs of this program's windows; the user's unless set (before any
    // window is opened).
    void setFicheiroHistorico(const QString &ficheiro);
    const HistoricoExportacoes &historico() const { return *m_historico; }
    // Puts the company name into the caption; raises what the query raises.
    void getNomeEmpresa();
    // A save-file dialog; the chosen path, "" when the person cancels.
    QString EscolheFicheiroExcel(const QString &Extensao, const QString &NomeFicheiro);

    // Panels are numbered from 1.
    void setTextoPainel(int painel, const QString &texto);
    QString textoPainel(int painel) const;

    QMdiArea *areaMdi() const { return m_area; }

    // A file-dialog filter ("Excel (*.xls)|*.xls|Todos|*.*") in Qt's form.
    static QStringList filtrosDialogo(const QString &Extensao);

protected:
    void closeEvent(QCloseEvent *evento) override;
    // A child's message (a status tip travelling up) goes into the first panel.
    bool event(QEvent *evento) override;

private:
    void criaMenus();
    void criaBarraFerramentas();
    void criaBarraEstado();
    void aplicaColocacao();
    void gravaColocacao() const;
    void actualizaMenuJanelas();
    // A menu whose Alt key is also a button's of the active child gives the key up to it
    // ("&Confirmar" against "&Configuração") and takes it back when that child is left.
    void actualizaMnemonicas();
    // Qt::Vertical stacks the children, Qt::Horizontal puts them side by side.
    void ladoALado(Qt::Orientation sentido);
    void arranjaIcones();
    // A child opened larger than the area: the main window grows (within the screen) so that
    // the child is seen whole, and the child is never placed above or left of the area.
    void encaixaFilho(QMdiSubWindow *janela);
    void configuraLigacao();
    void configuraFTP();
    void configuraSFTP();
    void abreParametros();
    void acercaDe();
    void mostraErro(const QString &texto);
    Interaccao &interaccao();

    TiposExportacao m_tipos;
    std::unique_ptr<HistoricoExportacoes> m_historico;
    CDataAccess *m_mybd = nullptr;
    Interaccao *m_interaccao;
    std::unique_ptr<Interaccao> m_interaccaoPropria;
    QMdiArea *m_area;
    QMenu *m_menuJanelas = nullptr;
    QList<QAction *> m_accoesJanelas;
    QList<QLabel *> m_paineis;
};

} // namespace qrx
