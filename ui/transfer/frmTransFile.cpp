/*
 * Builds the upload window and routes the upload object's signals into it. The constructor creates
 * a group box holding the file counter label, the progress bar, the sent/rate label and the log
 * list, and dispoe stacks them top to bottom; resizeEvent repeats that layout. Start creates the
 * cl_ftp2 object and connects its signals to the handlers below. The three Ligacao calls go
 * through ocupado, whose call counter lets closeEvent refuse to close while one is running. The
 * progress and rate handlers repaint at once and process pending events.
 */
#include "frmTransFile.h"

#include "FormatoNumero.h"
#include "InteraccaoJanela.h"
#include "cl_ftp2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QProgressBar>
#include <QResizeEvent>

namespace qrx {

namespace {

// The window is laid out in twips, 15 to a pixel.
constexpr int px(int twips)
{
    // Division truncates; the sizes used here divide exactly, e.g. px(7815) is 521 and px(120) is
    // 8.
    return twips / 15;
}

// The window is 521 x 426 pixels, and setFixedSize keeps it there.
constexpr int larguraJanela = px(7815);
constexpr int alturaJanela = px(6390);
// Labels are 17 pixels high and the bar 23.
constexpr int alturaEtiqueta = px(255);
constexpr int alturaBarra = px(345);

// Only the height is set here; dispoe later gives the label its position and width.
QLabel *etiquetaCentrada(const QString &texto, QWidget *pai)
{
    auto *etiqueta = new QLabel(texto, pai);
    etiqueta->setAlignment(Qt::AlignCenter);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    etiqueta->setFont(letra);
    etiqueta->resize(etiqueta->width(), alturaEtiqueta);
    return etiqueta;
}

} // namespace

// The flags give a title bar with only a close button. A null clock falls back to the member
// system clock, which lives exactly as long as the window.
frmTransFile::frmTransFile(QWidget *owner, Interaccao *interaccao, const Relogio *relogio)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_interaccao(interaccao),
      m_relogio(relogio ? relogio : &m_relogioSistema)
{
    // The owned interaction sits in m_interaccaoPropria so it is destroyed with the window, and
    // m_interaccao points into it.
    if (!m_interaccao) {
        m_interaccaoPropria = std::make_unique<InteraccaoJanela>(this);
        m_interaccao = m_interaccaoPropria.get();
    }
    setWindowTitle(QStringLiteral("Envio de ficheiros por FTP"));
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    // Without auto-fill the white Window colour set above is not painted behind the children.
    setAutoFillBackground(true);

    m_frameTrans = new QGroupBox(QStringLiteral("Transferencia de Ficheiros"), this);
    m_frameTrans->setObjectName(QStringLiteral("FrameTrans"));
    // An 8-pixel inset on each side: at (8, 8), 505 wide and 410 high. dispoe later sets y and
    // height again from the window height.
    m_frameTrans->setGeometry(px(120), px(120), larguraJanela - px(240), alturaJanela - px(240));
    m_lbContaFicheiros = etiquetaCentrada(QStringLiteral("Ficheiro x de y"), m_frameTrans);
    m_lbContaFicheiros->setObjectName(QStringLiteral("lbContaFicheiros"));
    m_pb = new QProgressBar(m_frameTrans);
    m_pb->setObjectName(QStringLiteral("Pb"));
    m_pb->setRange(0, 100);
    m_pb->setValue(0);
    // The width is kept and the height becomes 23; dispoe reads this height back.
    m_pb->resize(m_pb->width(), alturaBarra);
    m_lbUploadRate = etiquetaCentrada(
        QStringLiteral("Total enviado ###,### - Velocidade de Envio ###,###"), m_frameTrans);
    m_lbUploadRate->setObjectName(QStringLiteral("lbUploadRate"));
    m_lista = new QListWidget(m_frameTrans);
    m_lista->setObjectName(QStringLiteral("Lista"));

    // dispoe reads height(), so the size is fixed before it runs.
    setFixedSize(larguraJanela, alturaJanela);
    dispoe();
}

frmTransFile::~frmTransFile() = default;

void frmTransFile::Start(const QString &ficheiroIni)
{
    // A second Start replaces the object: the old one is destroyed and its connections with it,
    // and the new one is connected afresh.
    m_ftp = std::make_unique<cl_ftp2>();
    m_ftp->setFicheiroIni(ficheiroIni);
    ligaEventos();
}

void frmTransFile::ligaEventos()
{
    cl_ftp2 *ftp = m_ftp.get();
    connect(ftp, &cl_ftp2::Aviso, this, &frmTransFile::aoAviso);
    connect(ftp, &cl_ftp2::Erro, this, &frmTransFile::aoErro);
    connect(ftp, &cl_ftp2::Progresso, this, &frmTransFile::aoProgresso);
    // Start and end notices carry no prefix and go straight to the log.
    connect(ftp, &cl_ftp2::UploadStart, this, &frmTransFile::EscreveLinha);
    connect(ftp, &cl_ftp2::UploadEnd, this, &frmTransFile::EscreveLinha);
    connect(ftp, &cl_ftp2::UploadRate, this, &frmTransFile::aoUploadRate);
}

template <class Chamada>
bool frmTransFile::ocupado(Chamada chamada)
{
    // Without Start there is nothing to forward to: a failure, as a missing connection is.
    if (!m_ftp)
        return false;
    // A counter rather than a flag, so that a call re-entered while events are processed keeps the
    // window open until the outermost call returns.
    ++m_chamadas;
    const bool resultado = chamada(*m_ftp);
    --m_chamadas;
    return resultado;
}

bool frmTransFile::Ligacao_Abrir()
{
    return ocupado([](cl_ftp2 &ftp) { return ftp.Ligacao_Abrir(); });
}

bool frmTransFile::LIgacao_enviar(const QString &Ficheiro)
{
    // Ficheiro is captured by reference; the lambda runs inside ocupado before this function
    // returns, so the reference is still valid.
    return ocupado([&Ficheiro](cl_ftp2 &ftp) { return ftp.LIgacao_enviar(Ficheiro); });
}

bool frmTransFile::Ligacao_Fechar()
{
    return ocupado([](cl_ftp2 &ftp) { return ftp.Ligacao_Fechar(); });
}

void frmTransFile::EscreveLinha(const QString &mensagem)
{
    // "Ligado" at 14:05:09 becomes "<14:05:09> Ligado".
    m_lista->addItem(u'<' + m_relogio->agora().toString(QStringLiteral("HH:mm:ss")) + u"> "
                     + mensagem);
    // Making the last row current brings it into view; repaint draws it without waiting for the
    // event loop.
    m_lista->setCurrentRow(m_lista->count() - 1);
    m_lista->repaint();
}

void frmTransFile::aoAviso(const QString &mensagem)
{
    EscreveLinha(u" Aviso " + mensagem);
}

void frmTransFile::aoErro(const QString &mensagem)
{
    // The message call returns before the line is logged, so with message boxes the log line
    // appears only after the box is closed.
    if (!m_errosSoNoRegisto)
        m_interaccao->mensagem(mensagem, Interaccao::Icone::Critico, QString(),
                               Interaccao::Botoes::Ok);
    EscreveLinha(u"<<ERRO>> " + mensagem);
}

void frmTransFile::aoProgresso(qint32 pctDone)
{
    // The bar is reachable through Pb(), so its range is set again on each step. QProgressBar
    // ignores a value outside 0..100.
    m_pb->setRange(0, 100);
    m_pb->setValue(pctDone);
    m_pb->repaint();
    // The upload blocks this thread; let the other windows breathe.
    QCoreApplication::processEvents();
}

void frmTransFile::aoUploadRate(qint32 Tamanho, qint32 BytesPorSegundo)
{
    // The whole label is rewritten on each report and then, like the progress bar, repainted and
    // followed by processEvents.
    m_lbUploadRate->setText(u"Total enviado - " + formataNumero(Tamanho, QStringLiteral("###,###"))
                            + u" - Velocidade de envio "
                            + formataNumero(BytesPorSegundo, QStringLiteral("###,###,###,###")));
    m_lbUploadRate->repaint();
    QCoreApplication::processEvents();
}

void frmTransFile::dispoe()
{
    // With the fixed height of 426: the frame is 410 high and the contents are 489 wide.
    // Coordinates are inside the frame: the counter at y 20 (height 17), the bar at 45 (height
    // 23), the rate label at 76 (height 17) and the list at 101.
    const int sh = height();
    m_frameTrans->setGeometry(m_frameTrans->x(), px(120), m_frameTrans->width(), sh - px(240));
    const int largura = m_frameTrans->width() - px(240);
    m_lbContaFicheiros->setGeometry(px(120), px(300), largura, m_lbContaFicheiros->height());
    m_pb->setGeometry(px(120), m_lbContaFicheiros->y() + m_lbContaFicheiros->height() + px(120),
                      largura, m_pb->height());
    m_lbUploadRate->setGeometry(px(120), m_pb->y() + m_pb->height() + px(120), largura,
                                m_lbUploadRate->height());
    const int topoLista = m_lbUploadRate->y() + m_lbUploadRate->height() + px(120);
    // The list height is 410 - (93 + 16) = 301, so it ends at 402 and leaves 8 pixels above the
    // frame's bottom. Only the window height is followed; the frame keeps its x and width.
    m_lista->setGeometry(px(120), topoLista, largura,
                         m_frameTrans->height()
                             - (m_lbUploadRate->y() + m_lbUploadRate->height() + px(240)));
}

void frmTransFile::resizeEvent(QResizeEvent *evento)
{
    // The base handler runs first, then the children are laid out for the new height.
    QWidget::resizeEvent(evento);
    dispoe();
}

void frmTransFile::closeEvent(QCloseEvent *evento)
{
    // Closing in the middle of a call would pull the upload object from under it.
    if (m_chamadas > 0)
        evento->ignore();
    else
        QWidget::closeEvent(evento);
}

} // namespace qrx
