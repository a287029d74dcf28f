/*
 * Embeds a cBrowseForFolder chooser inside a host window given through ICaptureBF and relays its
 * events to the host. Show opens the chooser in the host's widget. Once the chooser has shown,
 * iniciado fits it to that widget, follows later resizes through an event filter and hands the
 * capture to the host. terminou tells the host the chooser ended. Reload and Unload close the
 * chooser, and m_recarregando keeps a reload from reporting an end.
 */
#include <qrxCoreBrowseFolder/cBrowseForFolder.h>
#include <qrxCoreBrowseFolder/cCaptureBF.h>

#include <QEvent>
#include <QFileDialog>
#include <QWidget>

#include <exception>

namespace qrx {

ICaptureBF::~ICaptureBF() = default;

cCaptureBF::cCaptureBF(QObject *parent) : QObject(parent), m_browse(new cBrowseForFolder(this))
{
    connect(m_browse, &cBrowseForFolder::Initialized, this, &cCaptureBF::iniciado);
    // The bAllowOk answer is left untouched, so the host cannot disable OK through this relay.
    connect(m_browse, &cBrowseForFolder::SelectionChanged, this, [this](const QString &caminho, bool &) {
        if (m_anfitriao)
            m_anfitriao->SelectionChanged(caminho);
    });
}

cCaptureBF::~cCaptureBF()
{
    Unload();
}

void cCaptureBF::Show(ICaptureBF *iwp)
{
    m_anfitriao = iwp;
    // Without a host or a host widget nothing is opened and the host receives no calls.
    if (!iwp)
        return;
    m_janela = iwp->CapturehWnd();
    if (!m_janela)
        return;
    m_browse->abreIncorporado(m_janela, [this] { terminou(); });
}

void cCaptureBF::iniciado()
{
    QFileDialog *dialogo = m_browse->Dialogo();
    if (!m_anfitriao || !m_janela || !dialogo)
        return;
    // The dialog is a child of the host widget, so it is given the widget's own rectangle,
    // starting at 0,0.
    dialogo->setGeometry(m_janela->rect());
    m_janela->installEventFilter(this);
    m_anfitriao->setCaptureBrowseForFolder(this);
}

bool cCaptureBF::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == m_janela && evento->type() == QEvent::Resize) {
        if (QFileDialog *dialogo = m_browse->Dialogo())
            dialogo->setGeometry(m_janela->rect());
    }
    return QObject::eventFilter(objecto, evento);
}

void cCaptureBF::terminou()
{
    if (m_janela)
        m_janela->removeEventFilter(this);
    // During Reload the end is not reported, since the chooser is reopened straight away.
    if (m_recarregando || !m_anfitriao)
        return;
    m_anfitriao->Unload();
}

void cCaptureBF::Reload(const QString &sSelPath)
{
    // The host's window is gone (and the chooser with it): nothing to show it in again.
    if (!m_janela) {
        m_anfitriao = nullptr;
        return;
    }
    m_recarregando = true;
    m_browse->fechaDialogo();
    m_recarregando = false;
    m_browse->setInitialDir(sSelPath);
    Show(m_anfitriao);
}

void cCaptureBF::Unload()
{
    // The host is forgotten before closing, so the terminou run that closing sets off does not
    // call the host's Unload.
    m_anfitriao = nullptr;
    try {
        m_browse->fechaDialogo();
    } catch (const std::exception &) {
        // Closing is best effort: the host is gone either way.
    }
}

} // namespace qrx
