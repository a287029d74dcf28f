/*
 * Runs a folder chooser built on a file dialog, either modally through BrowseForFolder or inside a
 * host widget through abreIncorporado, and resolves special-folder identifiers to paths. prepara
 * checks the root and starting paths, builds the dialog and wires its signals. iniciado,
 * mudouSelecao and aceitar turn those signals into Initialized, SelectionChanged and
 * ValidationFailed, and terminou records the result and runs the host callback. m_mostrado and the
 * guarded m_dialogo are the state every step checks, and signals from a dialog that has since been
 * replaced are ignored.
 */
#include <qrxCoreBrowseFolder/ErroBrowseFolder.h>
#include <qrxCoreBrowseFolder/cBrowseForFolder.h>

#include "DialogoPastas.h"
#include "PastasEspeciais.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("qrxCoreBrowseFolder.cBrowseForFolder");
constexpr int CaminhoMaximo = 260;
constexpr qint32 ErroNomeInvalido = 123;     // ERROR_INVALID_NAME
constexpr qint32 ErroNomeLongo = 206;        // ERROR_FILENAME_EXCED_RANGE

[[noreturn]] void erroCaminho(qint32 codigo, const QString &mensagem)
{
    // The number is the object-error base plus 29000 plus the system code, so ErroNomeInvalido
    // gives ErroObjecto + 29123.
    throw ErroBrowseFolder(cBrowseForFolder::ErroObjecto + 29000 + codigo, Origem, mensagem);
}

// The full path of a folder the person names, as the dialog takes it.
QString caminhoCompleto(const QString &caminho)
{
    // A path with an embedded NUL character is rejected as an invalid name before anything else is
    // done with it.
    if (caminho.contains(QChar(u'\0')))
        erroCaminho(ErroNomeInvalido,
                    QStringLiteral("The filename, directory name, or volume label syntax is incorrect."));
    // Relative paths resolve against the current directory and dot segments are removed, so
    // "a/../b" run from /home/u gives /home/u/b; the length check applies to this full form.
    const QString completo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    // Lengths of 260 and over raise the name-too-long error, so 259 characters is the longest path
    // accepted.
    if (completo.size() >= CaminhoMaximo)
        erroCaminho(ErroNomeLongo, QStringLiteral("The filename or extension is too long."));
    return completo;
}

// Tells whether caminho is raiz itself or lies inside it; an empty root accepts every path.
bool dentroDe(const QString &caminho, const QString &raiz)
{
    if (raiz.isEmpty())
        return true;
    const QString relativo = QDir(raiz).relativeFilePath(caminho);
    // relativeFilePath gives "." for the root itself and a path starting with ".." for a folder
    // outside it. It gives an absolute path when the two have no common base, such as another
    // drive. Only the remaining results count as inside.
    return relativo == QLatin1String(".") || (!relativo.startsWith(QLatin1String(".."))
                                              && !QDir::isAbsolutePath(relativo));
}

QString nomeMostrado(const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    // For a root such as "/" or "C:/" fileName is empty, so the whole path in native separators is
    // shown instead.
    return nome.isEmpty() ? QDir::toNativeSeparators(caminho) : nome;
}

} // namespace

cBrowseForFolder::cBrowseForFolder(QObject *parent) : QObject(parent) {}

cBrowseForFolder::~cBrowseForFolder()
{
    // The callback is cleared before the dialog is deleted, so nothing the deletion sets off can
    // reach the host.
    m_aoTerminar = nullptr;
    delete m_dialogo.data();
}

QString cBrowseForFolder::SpecialFolderLocation(int eFolder) const
{
    // The flag bits are masked off before the lookup, so CSIDL_PROFILE | CSIDL_FLAG_CREATE
    // resolves like CSIDL_PROFILE alone.
    QString caminho = pastaEspecial(eFolder & ~CSIDL_FLAG_MASK);
    if (caminho.isEmpty())
        return QString();
    // A missing folder is created with CSIDL_FLAG_CREATE, giving "" if that fails. It is returned
    // unchecked with CSIDL_FLAG_DONT_VERIFY and otherwise gives "". CREATE is tested first when
    // both flags are given.
    if (!QFileInfo(caminho).isDir()) {
        if (eFolder & CSIDL_FLAG_CREATE) {
            if (!QDir().mkpath(caminho))
                return QString();
        } else if (!(eFolder & CSIDL_FLAG_DONT_VERIFY)) {
            return QString();
        }
    }
    return QDir::toNativeSeparators(QDir::cleanPath(caminho));
}

quint32 cBrowseForFolder::Flags() const
{
    // Each enabled option ORs in its bit; with EditBox and StatusText on, the result is 0x10 |
    // 0x04 = 0x14.
    quint32 bits = 0;
    if (m_editBox)
        bits |= OpcaoEditBox;
    if (m_statusText)
        bits |= OpcaoStatusText;
    if (m_fileSystemOnly)
        bits |= OpcaoFileSystemOnly;
    if (m_validateEditBox)
        bits |= OpcaoValidateEditBox;
    if (m_useNewUI)
        bits |= OpcaoUseNewUI;
    return bits;
}

QFileDialog *cBrowseForFolder::Dialogo() const
{
    // Null whenever no showing is in progress, even while the dialog object still exists, as for
    // the modal one between terminou and its deletion.
    return m_mostrado ? m_dialogo.data() : nullptr;
}

// Builds and wires a new dialog for one showing and marks the chooser shown; the caller shows it.
DialogoPastas *cBrowseForFolder::prepara(QWidget *pai, bool incorporado)
{
    // Both paths are checked before anything is shown, so a bad one leaves no dialog behind.
    m_raiz = m_rootDir.isEmpty() ? QString() : caminhoCompleto(m_rootDir);
    m_inicial = m_initialDir.isEmpty() ? QString() : caminhoCompleto(m_initialDir);
    // A root that is no folder is dropped, which means the whole file system. A starting folder
    // that is missing or lies outside the root is dropped too, so the dialog falls back to the
    // root or else the home folder.
    if (!m_raiz.isEmpty() && !QFileInfo(m_raiz).isDir())
        m_raiz.clear();
    if (!m_inicial.isEmpty() && (!QFileInfo(m_inicial).isDir() || !dentroDe(m_inicial, m_raiz)))
        m_inicial.clear();

    auto *dialogo = new DialogoPastas(pai, incorporado);
    dialogo->setWindowTitle(m_title);
    dialogo->setLabelText(QFileDialog::LookIn, m_title);
    const QString partida = !m_inicial.isEmpty() ? m_inicial
                            : !m_raiz.isEmpty()  ? m_raiz
                                                 : QDir::homePath();
    dialogo->setDirectory(partida);
    // With a root, the sidebar offers only that folder as a shortcut.
    if (!m_raiz.isEmpty())
        dialogo->setSidebarUrls({QUrl::fromLocalFile(m_raiz)});
    // The name field, its label and the new-folder button are hidden or shown by option; a child
    // that is not found is simply skipped.
    if (QLineEdit *campo = dialogo->campoNome())
        campo->setVisible(m_editBox);
    if (auto *etiqueta = dialogo->findChild<QWidget *>(QStringLiteral("fileNameLabel")))
        etiqueta->setVisible(m_editBox);
    if (auto *novaPasta = dialogo->findChild<QWidget *>(QStringLiteral("newFolderButton")))
        novaPasta->setVisible(m_useNewUI);
    dialogo->linhaEstado()->setVisible(m_statusText);

    // A dialog closed by Reload may still have queued signals (its first showing, say);
    // they belong to it, not to the dialog that replaced it.
    const auto actual = [this, dialogo] { return m_mostrado && m_dialogo == dialogo; };
    connect(dialogo, &DialogoPastas::mostrado, this, [this, actual] {
        if (actual())
            iniciado();
    });
    connect(dialogo, &DialogoPastas::aceitarPedido, this, [this, actual] {
        if (actual())
            aceitar();
    });
    // finished is not guarded, because terminou itself returns once m_mostrado is false.
    connect(dialogo, &QFileDialog::finished, this, &cBrowseForFolder::terminou);
    connect(dialogo, &QFileDialog::directoryEntered, this, [this, dialogo, actual](const QString &pasta) {
        if (!actual())
            return;
        // Entering a folder outside the root sends the dialog back to the root instead of
        // reporting a selection.
        if (!dentroDe(pasta, m_raiz)) {
            dialogo->setDirectory(m_raiz);
            return;
        }
        mudouSelecao(pasta);
    });
    connect(dialogo, &QFileDialog::currentChanged, this, [this, actual](const QString &caminho) {
        // Only folders count as selections; pointing at a file leaves the selection as it was.
        if (actual() && QFileInfo(caminho).isDir())
            mudouSelecao(caminho);
    });
    // Destroyed while shown: the window holding it went away. The chooser is then closed,
    // so it can be shown again; the host is not called, it is being destroyed.
    // (QWidget announces its end before our guarded pointer lets go of it.)
    connect(dialogo, &QObject::destroyed, this, [this, dialogo] {
        // Ignored when nothing is shown or a newer dialog is current; a guard that is already null
        // still counts as this dialog.
        if (!m_mostrado || (m_dialogo && m_dialogo != dialogo))
            return;
        m_dialogo.clear();
        m_mostrado = false;
        m_resultado.clear();
        m_displayName.clear();
        m_aoTerminar = nullptr;
    });

    // The state for the new showing is set only after the dialog is built and wired. The selection
    // and result start empty, and OK starts enabled.
    m_dialogo = dialogo;
    m_incorporado = incorporado;
    m_selecao.clear();
    m_resultado.clear();
    m_okPermitido = true;
    m_mostrado = true;
    return dialogo;
}

// Runs on the dialog's first showing. It reports the starting selection (the valid initial folder,
// else the folder the dialog opened in) and then raises Initialized.
void cBrowseForFolder::iniciado()
{
    if (!m_dialogo)
        return;
    mudouSelecao(!m_inicial.isEmpty() ? m_inicial : QDir::cleanPath(m_dialogo->directory().absolutePath()));
    Q_EMIT Initialized();
}

void cBrowseForFolder::mudouSelecao(const QString &caminho)
{
    const QString limpo = QDir::cleanPath(caminho);
    // Repeats of the current selection are dropped, so directoryEntered and currentChanged for the
    // same folder raise SelectionChanged once.
    if (!m_dialogo || limpo == m_selecao)
        return;
    m_selecao = limpo;
    m_dialogo->linhaEstado()->setText(QDir::toNativeSeparators(limpo));
    bool permitido = true;
    Q_EMIT SelectionChanged(QDir::toNativeSeparators(limpo), permitido);
    // A SelectionChanged handler may close or replace the dialog, so the guard is checked again
    // before its answer is applied.
    if (m_dialogo) {
        m_okPermitido = permitido;
        m_dialogo->setOkPermitido(permitido);
    }
}

void cBrowseForFolder::aceitar()
{
    // Refused while the last SelectionChanged answer keeps OK disabled.
    if (!m_dialogo || !m_okPermitido)
        return;
    const QLineEdit *campo = m_dialogo->campoNome();
    const QString escrito = campo && m_editBox ? campo->text().trimmed() : QString();
    QString escolhido = m_selecao;
    if (!escrito.isEmpty()) {
        // A typed name resolves against the dialog's current folder, so "sub" in /data gives
        // /data/sub; an absolute typed path stays as typed.
        QString caminho = QDir::cleanPath(m_dialogo->directory().absoluteFilePath(escrito));
        // The dialog may already have gone into the folders of a typed path.
        if (!QFileInfo(caminho).isDir())
            caminho = QDir::cleanPath(m_dialogo->selectedFiles().value(0));
        // Without ValidateEditBox, a typed name that is no folder or lies outside the root is
        // ignored and the selection is used. With it, OK is disabled, the status line says so, and
        // ValidationFailed handlers decide whether the dialog stays open; by default it closes as
        // rejected.
        if (QFileInfo(caminho).isDir() && dentroDe(caminho, m_raiz)) {
            escolhido = caminho;
        } else if (m_validateEditBox) {
            m_okPermitido = false;
            m_dialogo->setOkPermitido(false);
            m_dialogo->linhaEstado()->setText(QStringLiteral("Path invalid: ") + escrito);
            bool manterAberto = false;
            Q_EMIT ValidationFailed(escrito, manterAberto);
            if (m_dialogo && !manterAberto)
                m_dialogo->termina(QDialog::Rejected);
            return;
        }
    }
    // With neither a selection nor a usable typed name, the folder the dialog is showing is
    // returned.
    if (escolhido.isEmpty())
        escolhido = QDir::cleanPath(m_dialogo->directory().absolutePath());
    m_resultado = QDir::toNativeSeparators(escolhido);
    m_dialogo->termina(QDialog::Accepted);
}

void cBrowseForFolder::terminou()
{
    // BrowseForFolder calls this again after exec; when finished has already run it, m_mostrado
    // being false makes that call return at once.
    if (!m_mostrado)
        return;
    m_mostrado = false;
    // Anything but an accepted close clears the result, so a cancel leaves both the path and the
    // display name empty.
    if (m_dialogo && m_dialogo->result() != QDialog::Accepted)
        m_resultado.clear();
    m_displayName = m_resultado.isEmpty() ? QString() : nomeMostrado(m_resultado);
    // Only the embedded dialog is disposed of here, later through the event loop; BrowseForFolder
    // deletes the modal one itself.
    if (m_incorporado && m_dialogo) {
        m_dialogo->hide();
        m_dialogo->deleteLater();
        m_dialogo.clear();
    }
    if (m_aoTerminar) {
        // The callback is copied before the call, so it may replace or clear m_aoTerminar without
        // destroying the function that is running.
        const std::function<void()> aviso = m_aoTerminar;
        aviso();
    }
}

QString cBrowseForFolder::BrowseForFolder()
{
    // A call during a showing, embedded or from inside a handler, returns "" without opening a
    // dialog.
    if (m_mostrado)
        return QString();
    m_aoTerminar = nullptr;
    // Held in a QPointer because the dialog can be destroyed during exec when its owner window
    // goes away; the later delete then gets null.
    QPointer<DialogoPastas> dialogo = prepara(m_hwndOwner, false);
    dialogo->exec();
    terminou();
    delete dialogo.data();
    m_dialogo.clear();
    return m_resultado;
}

void cBrowseForFolder::abreIncorporado(QWidget *anfitriao, std::function<void()> aoTerminar)
{
    if (m_mostrado)
        return;
    // Returns right after show; the outcome reaches the caller through aoTerminar when terminou
    // runs.
    DialogoPastas *dialogo = prepara(anfitriao, true);
    m_aoTerminar = std::move(aoTerminar);
    dialogo->show();
}

void cBrowseForFolder::fechaDialogo()
{
    if (m_mostrado && m_dialogo)
        m_dialogo->termina(QDialog::Rejected);
}

void cBrowseForFolder::exigeDialogo() const
{
    // Raises ErroDialogoFechado (26002) outside a showing or once the dialog itself is gone.
    if (!m_mostrado || !m_dialogo)
        throw ErroBrowseFolder(ErroDialogoFechado, Origem,
                               QStringLiteral("Operation invalid unless dialog is displayed."));
}

void cBrowseForFolder::SetFolder(const QString &sPath)
{
    exigeDialogo();
    // May raise for a NUL or an over-long path. A path that is no folder or lies outside the root
    // is ignored without error, and the window still takes the focus.
    const QString caminho = caminhoCompleto(sPath);
    if (QFileInfo(caminho).isDir() && dentroDe(caminho, m_raiz)) {
        m_dialogo->setDirectory(caminho);
        mudouSelecao(caminho);
    }
    m_dialogo->activateWindow();
    m_dialogo->setFocus();
}

void cBrowseForFolder::SetStatus(const QString &sText)
{
    exigeDialogo();
    // The next selection change overwrites this text, since mudouSelecao writes the same status
    // line.
    m_dialogo->linhaEstado()->setText(sText);
}

} // namespace qrx
