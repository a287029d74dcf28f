#pragma once

#include <qrxCoreBrowseFolder/qrxcorebrowsefolder_export.h>

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace qrx {

class cBrowseForFolder;
class cCaptureBF;

// Implemented by a window that holds the folder chooser inside itself.
class QRXCOREBROWSEFOLDER_EXPORT ICaptureBF {
public:
    virtual ~ICaptureBF();
    // The widget that is to hold the chooser; it fills the widget and follows its size.
    virtual QWidget *CapturehWnd() = 0;
    virtual void SelectionChanged(const QString &sPath) = 0;
    // Receives the capture once the chooser sits in the host.
    virtual void setCaptureBrowseForFolder(cCaptureBF *captura) = 0;
    // The chooser has ended (the person confirmed or cancelled).
    virtual void Unload() = 0;
};

// Places the folder chooser of its cBrowseForFolder inside a host window instead of a dialog
// of its own. Show returns at once; the host hears of selections and of the end.
class QRXCOREBROWSEFOLDER_EXPORT cCaptureBF : public QObject {
    Q_OBJECT
public:
    explicit cCaptureBF(QObject *parent = nullptr);
    ~cCaptureBF() override;

    // Closes the chooser without telling the host and opens it again on sSelPath. Does
    // nothing once the host's window is gone.
    void Reload(const QString &sSelPath);
    cBrowseForFolder *Browse() const { return m_browse; }
    void Show(ICaptureBF *iwp);
    // Forgets the host and closes the chooser if it is open.
    void Unload();

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    void iniciado();
    void terminou();

    cBrowseForFolder *m_browse;
    ICaptureBF *m_anfitriao = nullptr;
    QPointer<QWidget> m_janela;
    bool m_recarregando = false;
};

} // namespace qrx
