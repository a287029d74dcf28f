#pragma once

#include <qrxCoreBrowseFolder/efbrCSIDLConstants.h>
#include <qrxCoreBrowseFolder/qrxcorebrowsefolder_export.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <functional>

class QFileDialog;
class QWidget;

namespace qrx {

class DialogoPastas;

// Lets the person choose a folder in a dialog, with events while it is open, and resolves the
// special folders to paths. The events pass their answers by reference, so connect to them
// directly (the default connection in the dialog's own thread).
//
// Operations that need the open dialog (SetFolder, SetStatus) raise ErroBrowseFolder 26002
// when none is shown; a folder path that cannot be made absolute raises
// ErroBrowseFolder(ErroObjecto + 29000 + system code).
class QRXCOREBROWSEFOLDER_EXPORT cBrowseForFolder : public QObject {
    Q_OBJECT
public:
    // The browse-info bits the options stand for.
    static constexpr quint32 OpcaoEditBox = 0x10;
    static constexpr quint32 OpcaoStatusText = 0x04;
    static constexpr quint32 OpcaoFileSystemOnly = 0x09;
    static constexpr quint32 OpcaoValidateEditBox = 0x20;
    static constexpr quint32 OpcaoUseNewUI = 0x40;
    // The base of object-defined error numbers.
    static constexpr qint32 ErroObjecto = qint32(0x80040000u);
    static constexpr qint32 ErroDialogoFechado = 26002;

    explicit cBrowseForFolder(QObject *parent = nullptr);
    ~cBrowseForFolder() override;

    // The path of a special folder (efbrCSIDLConstants, optionally with CSIDL_FLAG_CREATE or
    // CSIDL_FLAG_DONT_VERIFY); "" for one that has no folder here. Never raises.
    QString SpecialFolderLocation(int eFolder) const;

    bool EditBox() const { return m_editBox; }
    void setEditBox(bool valor) { m_editBox = valor; }
    bool StatusText() const { return m_statusText; }
    void setStatusText(bool valor) { m_statusText = valor; }
    // Every folder shown here is a file-system folder; kept for its flag.
    bool FileSystemOnly() const { return m_fileSystemOnly; }
    void setFileSystemOnly(bool valor) { m_fileSystemOnly = valor; }
    bool ValidateEditBox() const { return m_validateEditBox; }
    void setValidateEditBox(bool valor) { m_validateEditBox = valor; }
    // The new dialog style also offers to create a folder.
    bool UseNewUI() const { return m_useNewUI; }
    void setUseNewUI(bool valor) { m_useNewUI = valor; }

    QString Title() const { return m_title; }
    void setTitle(const QString &valor) { m_title = valor; }
    // The window the dialog belongs to; null for none.
    QWidget *hwndOwner() const { return m_hwndOwner; }
    void sethwndOwner(QWidget *dono) { m_hwndOwner = dono; }
    QString InitialDir() const { return m_initialDir; }
    void setInitialDir(const QString &valor) { m_initialDir = valor; }
    // The dialog does not leave this folder; empty: the whole file system.
    QString RootDir() const { return m_rootDir; }
    void setRootDir(const QString &valor) { m_rootDir = valor; }

    // The bits of the options above.
    quint32 Flags() const;

    // Shows the dialog modally; the chosen folder's path, or "" when the person cancelled.
    // While one dialog is shown a second call returns "" at once.
    QString BrowseForFolder();
    // The name of the last chosen folder; "" after a cancel.
    QString DisplayName() const { return m_displayName; }
    void SetFolder(const QString &sPath);
    void SetStatus(const QString &sText);

    // The dialog while it is shown, else null.
    QFileDialog *Dialogo() const;
    bool DialogoMostrado() const { return m_mostrado; }

Q_SIGNALS:
    void Initialized();
    // bAllowOk is true on entry; a handler that clears it disables OK for this selection.
    void SelectionChanged(const QString &sPath, bool &bAllowOk);
    // A typed name that is no folder (with ValidateEditBox); bKeepOpen is false on entry.
    void ValidationFailed(const QString &sPath, bool &bKeepOpen);

private:
    friend class cCaptureBF;

    DialogoPastas *prepara(QWidget *pai, bool incorporado);
    void iniciado();
    void mudouSelecao(const QString &caminho);
    void aceitar();
    void terminou();
    void exigeDialogo() const;
    // Opens the dialog as a child of `anfitriao` and returns at once; `aoTerminar` is called
    // when it ends.
    void abreIncorporado(QWidget *anfitriao, std::function<void()> aoTerminar);
    void fechaDialogo();

    bool m_editBox = false;
    bool m_statusText = false;
    bool m_fileSystemOnly = false;
    bool m_validateEditBox = false;
    bool m_useNewUI = false;
    QString m_title = QStringLiteral("Choose Folder");
    QPointer<QWidget> m_hwndOwner;
    QString m_initialDir;
    QString m_rootDir;
    QString m_displayName;

    bool m_mostrado = false;
    bool m_incorporado = false;
    QPointer<DialogoPastas> m_dialogo;
    QString m_raiz;
    QString m_inicial;
    QString m_selecao;
    bool m_okPermitido = true;
    QString m_resultado;
    std::function<void()> m_aoTerminar;
};

} // namespace qrx
