// The folder chooser driven from its own events: choosing, cancelling, a handler that
// refuses OK, failed validation of a typed name, the root folder, error 26002 and the
// special folders.
#include <qrxCoreBrowseFolder/ErroBrowseFolder.h>
#include <qrxCoreBrowseFolder/cBrowseForFolder.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace qrx;

namespace {

// Finds the child named buttonBox and returns its first button with the accept role, or null if
// none has it. The tests click this button or check whether it is enabled.
QPushButton *botaoOk(QFileDialog *dialogo)
{
    const auto *botoes = dialogo->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    for (QAbstractButton *botao : botoes->buttons())
        if (botoes->buttonRole(botao) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(botao);
    return nullptr;
}

// Reads the chooser's status label through its object name. opcoesNoDialogo shows that this label
// exists in every dialog, hidden unless StatusText is on.
QString linhaEstado(QFileDialog *dialogo)
{
    return dialogo->findChild<QLabel *>(QStringLiteral("linhaEstado"))->text();
}

// What the dialog's OK does (QFileDialog hides accept()).
void aceita(QFileDialog *dialogo)
{
    // Through QDialog the tests can press OK even while the button is disabled. The chooser still
    // applies its refusal and validation, as selecaoRecusaOk and validacaoFalhada show.
    static_cast<QDialog *>(dialogo)->accept();
}

// Expected paths are cleaned, then given native separators, so they compare equal to the paths the
// chooser reports.
QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(QDir::cleanPath(caminho));
}

// Runs BrowseForFolder with `passos` called once the dialog is up.
QString escolhe(cBrowseForFolder &browse, const std::function<void(QFileDialog *)> &passos)
{
    // BrowseForFolder does not return until the dialog closes, so the steps run from Initialized,
    // once the dialog exists. The steps must close the dialog themselves, by reject or accept, or
    // the call never ends. The lambda captures references that are only valid while this call
    // lasts.
    QMetaObject::Connection ligacao = QObject::connect(&browse, &cBrowseForFolder::Initialized, &browse,
                                                       [&browse, &passos] { passos(browse.Dialogo()); });
    const QString escolhido = browse.BrowseForFolder();
    // The connection is removed so a later BrowseForFolder on the same object does not run these
    // steps again through dangling references.
    QObject::disconnect(ligacao);
    return escolhido;
}

} // namespace

class TesteBrowseForFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void valoresIniciais();
    void opcoes_data();
    void opcoes();
    void opcoesNoDialogo_data();
    void opcoesNoDialogo();
    void semDialogoErro26002_data();
    void semDialogoErro26002();
    void caminhoImpossivel_data();
    void caminhoImpossivel();
    void cancelado();
    void escolheComSetFolder();
    void pastaInicialSelecionada();
    void selecaoRecusaOk();
    void nomeEscritoExistente();
    void validacaoFalhada_data();
    void validacaoFalhada();
    void raizNaoSeDeixa();
    void pastasEspeciais_data();
    void pastasEspeciais();
    void pastaEspecialInexistente();
    void pastaDeModelos_data();
    void pastaDeModelos();

private:
    // Holds the folders um, dois and um/sub that the tests browse.
    QTemporaryDir m_pasta;
    // On desktop Unix this becomes HOME. It also holds sistema, used as the system config dir, and
    // the autostart and templates folders made later.
    QTemporaryDir m_casa;
};

void TesteBrowseForFolder::initTestCase()
{
    QVERIFY(m_pasta.isValid() && m_casa.isValid());
    // Creating um/sub would also create um; listing um as well keeps each folder's creation
    // explicit.
    for (const char *nome : {"um", "dois", "um/sub"})
        QVERIFY(QDir(m_pasta.path()).mkpath(QString::fromLatin1(nome)));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The user's folders live in a scratch home, so the tests create nothing in the real one.
    qputenv("HOME", QFile::encodeName(m_casa.path()));
    // With the XDG_*_HOME variables unset, QStandardPaths falls back to default folders under the
    // new HOME, such as $HOME/.config.
    for (const char *variavel : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(variavel);
    // With this setting, system-wide locations such as the common autostart folder also stay
    // inside the scratch home (sistema/autostart in pastasEspeciais_data).
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_casa.filePath(QStringLiteral("sistema"))));
#endif
}

void TesteBrowseForFolder::valoresIniciais()
{
    cBrowseForFolder browse;
    QCOMPARE(browse.Title(), QStringLiteral("Choose Folder"));
    QVERIFY(!browse.hwndOwner());
    QVERIFY(browse.InitialDir().isEmpty() && browse.RootDir().isEmpty());
    QVERIFY(!browse.EditBox() && !browse.StatusText() && !browse.FileSystemOnly() && !browse.ValidateEditBox()
            && !browse.UseNewUI());
    // With every option off the combined Flags value is 0. opcoes() checks what each option adds
    // alone.
    QCOMPARE(browse.Flags(), 0u);
    QVERIFY(browse.DisplayName().isEmpty());
    QVERIFY(!browse.Dialogo());
}

void TesteBrowseForFolder::opcoes_data()
{
    // opcao indexes the setter table in opcoes(), and bits is the Flags value that option alone
    // must give.
    QTest::addColumn<int>("opcao");
    QTest::addColumn<uint>("bits");
    QTest::newRow("EditBox") << 0 << 0x10u;
    QTest::newRow("StatusText") << 1 << 0x04u;
    QTest::newRow("FileSystemOnly") << 2 << 0x09u;
    QTest::newRow("ValidateEditBox") << 3 << 0x20u;
    QTest::newRow("UseNewUI") << 4 << 0x40u;
}

void TesteBrowseForFolder::opcoes()
{
    QFETCH(int, opcao);
    QFETCH(uint, bits);

    cBrowseForFolder browse;
    // The setters are in the same order as the opcao numbers in opcoes_data, so index 2 is
    // setFileSystemOnly.
    const std::function<void(bool)> define[] = {
        [&](bool v) { browse.setEditBox(v); }, [&](bool v) { browse.setStatusText(v); },
        [&](bool v) { browse.setFileSystemOnly(v); }, [&](bool v) { browse.setValidateEditBox(v); },
        [&](bool v) { browse.setUseNewUI(v); }};
    define[opcao](true);
    QCOMPARE(browse.Flags(), bits);
    // Switching the option off again must bring Flags back to 0, so no option may leave bits
    // behind.
    define[opcao](false);
    QCOMPARE(browse.Flags(), 0u);
}

void TesteBrowseForFolder::opcoesNoDialogo_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("visiveis");
    // -1: none; else as in opcoes(). What the dialog shows: fileNameEdit, linhaEstado,
    // newFolderButton.
    QTest::newRow("nenhuma") << -1 << QStringLiteral("");
    QTest::newRow("EditBox") << 0 << QStringLiteral("fileNameEdit");
    QTest::newRow("StatusText") << 1 << QStringLiteral("linhaEstado");
    QTest::newRow("UseNewUI") << 4 << QStringLiteral("newFolderButton");
}

void TesteBrowseForFolder::opcoesNoDialogo()
{
    QFETCH(int, opcao);
    QFETCH(QString, visiveis);

    // A real owner widget. The dialog must become its child, which is checked after the dialog
    // closes.
    QWidget dono;
    cBrowseForFolder browse;
    browse.sethwndOwner(&dono);
    browse.setInitialDir(m_pasta.path());
    // Only options that show a part in the dialog have rows here; -1 sets nothing.
    if (opcao == 0)
        browse.setEditBox(true);
    else if (opcao == 1)
        browse.setStatusText(true);
    else if (opcao == 4)
        browse.setUseNewUI(true);
    QStringList vistos;
    QWidget *pai = nullptr;
    escolhe(browse, [&](QFileDialog *d) {
        pai = d->parentWidget();
        // All three parts must exist in every dialog, and only their visibility depends on the
        // options. They are checked in a fixed order, so the joined names compare as one string,
        // e.g. "" or "fileNameEdit".
        for (const char *nome : {"fileNameEdit", "linhaEstado", "newFolderButton"}) {
            const auto *parte = d->findChild<QWidget *>(QString::fromLatin1(nome));
            QVERIFY2(parte, nome);
            if (parte->isVisibleTo(d))
                vistos.append(QString::fromLatin1(nome));
        }
        // Rejecting closes the dialog so escolhe and BrowseForFolder can return.
        d->reject();
    });
    QCOMPARE(vistos.join(u','), visiveis);
    // pai was read while the dialog was open. The owner given through sethwndOwner must be its
    // parent.
    QCOMPARE(pai, &dono);
}

void TesteBrowseForFolder::semDialogoErro26002_data()
{
    // Both calls are tried with no dialog, before one was ever shown and after one has been shown
    // and closed.
    QTest::addColumn<bool>("depoisDeFechar");
    QTest::addColumn<bool>("setFolder");
    QTest::newRow("SetStatus antes") << false << false;
    QTest::newRow("SetFolder antes") << false << true;
    QTest::newRow("SetStatus depois") << true << false;
    QTest::newRow("SetFolder depois") << true << true;
}

void TesteBrowseForFolder::semDialogoErro26002()
{
    QFETCH(bool, depoisDeFechar);
    QFETCH(bool, setFolder);

    cBrowseForFolder browse;
    // Shows a dialog and cancels it, so the error must also come once the dialog is gone, not only
    // before any existed.
    if (depoisDeFechar)
        escolhe(browse, [](QFileDialog *d) { d->reject(); });
    try {
        if (setFolder)
            browse.SetFolder(m_pasta.path());
        else
            browse.SetStatus(QStringLiteral("x"));
        // Reached only if the call threw nothing.
        QFAIL("no error raised");
    } catch (const ErroBrowseFolder &erro) {
        // The number, source and text are fixed for every call made with no dialog on screen.
        QCOMPARE(erro.numero(), 26002);
        QCOMPARE(erro.origem(), QStringLiteral("qrxCoreBrowseFolder.cBrowseForFolder"));
        QCOMPARE(erro.descricao(), QStringLiteral("Operation invalid unless dialog is displayed."));
    }
}

void TesteBrowseForFolder::caminhoImpossivel_data()
{
    QTest::addColumn<bool>("raiz");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<int>("numero");
    // The root plus 300 characters. Both the inicial and raiz rows expect the same number, while
    // an embedded NUL expects another. Each number is ErroObjecto plus fixed offsets.
    const QString longo = QDir::rootPath() + QString(300, u'a');
    QTest::newRow("inicial longa demais") << false << longo << int(cBrowseForFolder::ErroObjecto + 29000 + 206);
    QTest::newRow("raiz longa demais") << true << longo << int(cBrowseForFolder::ErroObjecto + 29000 + 206);
    QTest::newRow("inicial com NUL") << false << QString(QStringLiteral("a") + QChar(0) + u'b')
                                    << int(cBrowseForFolder::ErroObjecto + 29000 + 123);
}

void TesteBrowseForFolder::caminhoImpossivel()
{
    QFETCH(bool, raiz);
    QFETCH(QString, caminho);
    QFETCH(int, numero);

    cBrowseForFolder browse;
    if (raiz)
        browse.setRootDir(caminho);
    else
        browse.setInitialDir(caminho);
    try {
        browse.BrowseForFolder();
        QFAIL("no error raised");
    } catch (const ErroBrowseFolder &erro) {
        QCOMPARE(erro.numero(), numero);
        QCOMPARE(erro.origem(), QStringLiteral("qrxCoreBrowseFolder.cBrowseForFolder"));
        QVERIFY(!erro.descricao().isEmpty());
    }
    // The error comes before any dialog is made, so none is marked as shown or kept.
    QVERIFY(!browse.DialogoMostrado());
    QVERIFY(!browse.Dialogo());
}

void TesteBrowseForFolder::cancelado()
{
    cBrowseForFolder browse;
    browse.setTitle(QStringLiteral("Pasta de destino"));
    // Counted apart from escolhe's own connection, to show that one run sets up the dialog exactly
    // once.
    int iniciados = 0;
    connect(&browse, &cBrowseForFolder::Initialized, this, [&iniciados] { ++iniciados; });
    QString titulo;
    const QString escolhido = escolhe(browse, [&titulo](QFileDialog *d) {
        titulo = d->windowTitle();
        d->reject();
    });
    // Cancelling gives an empty path and display name. The dialog is discarded once
    // BrowseForFolder returns.
    QVERIFY(escolhido.isEmpty());
    QVERIFY(browse.DisplayName().isEmpty());
    QCOMPARE(iniciados, 1);
    QCOMPARE(titulo, QStringLiteral("Pasta de destino"));
    QVERIFY(!browse.Dialogo());
}

void TesteBrowseForFolder::escolheComSetFolder()
{
    cBrowseForFolder browse;
    // Turns the status label on so its text can be read while the dialog is open.
    browse.setStatusText(true);
    QStringList selecoes;
    // The bool reference allows OK; this handler leaves it alone and only records paths.
    connect(&browse, &cBrowseForFolder::SelectionChanged, this,
            [&selecoes](const QString &caminho, bool &) { selecoes.append(caminho); });
    const QString alvo = nativo(m_pasta.filePath(QStringLiteral("dois")));
    QString estado;
    const QString escolhido = escolhe(browse, [&](QFileDialog *d) {
        // SetFolder on the open dialog moves the selection and fires SelectionChanged. As estado
        // shows, it also puts the selected path in the status line, until SetStatus replaces it.
        browse.SetFolder(alvo);
        estado = linhaEstado(d);
        browse.SetStatus(QStringLiteral("Escolha a pasta"));
        QCOMPARE(linhaEstado(d), QStringLiteral("Escolha a pasta"));
        // A real click, which works only if OK is enabled for the new selection.
        botaoOk(d)->click();
    });
    QCOMPARE(escolhido, alvo);
    // DisplayName is the last part of the chosen path.
    QCOMPARE(browse.DisplayName(), QStringLiteral("dois"));
    QCOMPARE(selecoes.last(), alvo);
    QCOMPARE(estado, alvo);
}

void TesteBrowseForFolder::pastaInicialSelecionada()
{
    cBrowseForFolder browse;
    // Given in native form so it equals what SelectionChanged reports.
    const QString inicial = nativo(m_pasta.filePath(QStringLiteral("um")));
    browse.setInitialDir(inicial);
    QStringList selecoes;
    connect(&browse, &cBrowseForFolder::SelectionChanged, this,
            [&selecoes](const QString &caminho, bool &) { selecoes.append(caminho); });
    const QString escolhido = escolhe(browse, [](QFileDialog *d) { aceita(d); });
    // The first selection reported is the initial folder, before any step runs.
    QCOMPARE(selecoes.value(0), inicial);
    QCOMPARE(escolhido, inicial);
    QCOMPARE(browse.DisplayName(), QStringLiteral("um"));
}

void TesteBrowseForFolder::selecaoRecusaOk()
{
    cBrowseForFolder browse;
    const QString proibida = nativo(m_pasta.filePath(QStringLiteral("um")));
    const QString permitida = nativo(m_pasta.filePath(QStringLiteral("dois")));
    browse.setInitialDir(proibida);
    connect(&browse, &cBrowseForFolder::SelectionChanged, this,
            [&proibida](const QString &caminho, bool &bAllowOk) {
                QVERIFY(bAllowOk); // true on entry
                if (caminho == proibida)
                    bAllowOk = false;
            });
    bool desligado = false;
    bool ficouAberto = false;
    bool religado = false;
    const QString escolhido = escolhe(browse, [&](QFileDialog *d) {
        // The initial folder is forbidden, so OK is already disabled when the dialog first shows.
        desligado = !botaoOk(d)->isEnabled();
        aceita(d); // OK refused for this selection
        ficouAberto = browse.DialogoMostrado() && d->isVisible();
        // Selecting an allowed folder enables OK again, and the next accept closes the dialog with
        // that folder.
        browse.SetFolder(permitida);
        religado = botaoOk(d)->isEnabled();
        aceita(d);
    });
    QVERIFY(desligado);
    QVERIFY(ficouAberto);
    QVERIFY(religado);
    QCOMPARE(escolhido, permitida);
}

void TesteBrowseForFolder::nomeEscritoExistente()
{
    cBrowseForFolder browse;
    browse.setEditBox(true);
    // Typed names are validated. Here the name exists, so ValidationFailed must not fire.
    browse.setValidateEditBox(true);
    browse.setInitialDir(m_pasta.path());
    bool falhou = false;
    connect(&browse, &cBrowseForFolder::ValidationFailed, this, [&falhou](const QString &, bool &) { falhou = true; });
    const QString escolhido = escolhe(browse, [](QFileDialog *d) {
        QLineEdit *campo = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(campo->isVisibleTo(d));
        // The typed name is resolved against the current folder m_pasta. The result is the full
        // native path of um/sub, with display name sub.
        campo->setText(QStringLiteral("um/sub"));
        aceita(d);
    });
    QVERIFY(!falhou);
    QCOMPARE(escolhido, nativo(m_pasta.filePath(QStringLiteral("um/sub"))));
    QCOMPARE(browse.DisplayName(), QStringLiteral("sub"));
}

void TesteBrowseForFolder::validacaoFalhada_data()
{
    QTest::addColumn<bool>("manterAberto");
    QTest::newRow("fecha") << false;
    QTest::newRow("fica aberto") << true;
}

void TesteBrowseForFolder::validacaoFalhada()
{
    QFETCH(bool, manterAberto);

    cBrowseForFolder browse;
    browse.setEditBox(true);
    browse.setValidateEditBox(true);
    browse.setStatusText(true);
    browse.setInitialDir(m_pasta.path());
    QStringList falhas;
    connect(&browse, &cBrowseForFolder::ValidationFailed, this,
            [&falhas, manterAberto](const QString &caminho, bool &bKeepOpen) {
                QVERIFY(!bKeepOpen); // false on entry
                falhas.append(caminho);
                bKeepOpen = manterAberto;
            });
    bool aberto = false;
    bool okDesligado = false;
    QString estado;
    const QString escolhido = escolhe(browse, [&](QFileDialog *d) {
        // nao_existe does not exist under m_pasta. The handler receives the text as typed, not a
        // full path.
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("nao_existe"));
        aceita(d);
        // When the handler keeps the dialog open, OK is disabled and the status line reads "Path
        // invalid: " followed by the name. The dialog is then cancelled so escolhe can return.
        aberto = browse.DialogoMostrado();
        if (aberto) {
            okDesligado = !botaoOk(d)->isEnabled();
            estado = linhaEstado(d);
            d->reject();
        }
    });
    QCOMPARE(falhas, QStringList{QStringLiteral("nao_existe")});
    QCOMPARE(aberto, manterAberto);
    if (manterAberto) {
        QVERIFY(okDesligado);
        QCOMPARE(estado, QStringLiteral("Path invalid: nao_existe"));
    }
    // Either way nothing is chosen: closing after a failed validation returns empty, as cancelling
    // does.
    QVERIFY(escolhido.isEmpty());
}

void TesteBrowseForFolder::raizNaoSeDeixa()
{
    cBrowseForFolder browse;
    const QString raiz = nativo(m_pasta.filePath(QStringLiteral("um")));
    browse.setRootDir(raiz);
    browse.setInitialDir(m_pasta.filePath(QStringLiteral("dois"))); // outside: ignored
    const QString escolhido = escolhe(browse, [&](QFileDialog *d) {
        // A folder outside the root is also ignored when set on the open dialog, so OK returns the
        // root itself.
        browse.SetFolder(m_pasta.filePath(QStringLiteral("dois")));
        aceita(d);
    });
    QCOMPARE(escolhido, raiz);
}

void TesteBrowseForFolder::pastasEspeciais_data()
{
    QTest::addColumn<int>("pasta");
    QTest::addColumn<QString>("esperado");

    // Creates the folder before returning its path, because lookups without CSIDL_FLAG_DONT_VERIFY
    // give empty for a missing folder (see pastaEspecialInexistente).
    auto local = [](QStandardPaths::StandardLocation onde) {
        const QString caminho = QStandardPaths::writableLocation(onde);
        QDir().mkpath(caminho);
        return nativo(caminho);
    };
    // Both desktop ids are expected to map to the same standard desktop location.
    QTest::newRow("CSIDL_DESKTOPDIRECTORY") << int(CSIDL_DESKTOPDIRECTORY) << local(QStandardPaths::DesktopLocation);
    QTest::newRow("CSIDL_DESKTOP") << int(CSIDL_DESKTOP) << local(QStandardPaths::DesktopLocation);
    QTest::newRow("CSIDL_PERSONAL") << int(CSIDL_PERSONAL) << local(QStandardPaths::DocumentsLocation);
    QTest::newRow("CSIDL_MYPICTURES") << int(CSIDL_MYPICTURES) << local(QStandardPaths::PicturesLocation);
    QTest::newRow("CSIDL_PROFILE") << int(CSIDL_PROFILE) << local(QStandardPaths::HomeLocation);
    QTest::newRow("CSIDL_FONTS") << int(CSIDL_FONTS) << local(QStandardPaths::FontsLocation);
    QTest::newRow("CSIDL_PROGRAMS") << int(CSIDL_PROGRAMS) << local(QStandardPaths::ApplicationsLocation);
    QTest::newRow("CSIDL_LOCAL_APPDATA") << int(CSIDL_LOCAL_APPDATA) << local(QStandardPaths::GenericDataLocation);
    QTest::newRow("CSIDL_INTERNET_CACHE") << int(CSIDL_INTERNET_CACHE) << local(QStandardPaths::GenericCacheLocation);
    // Each of these ids must give an empty string. addRow puts the id in the row's name so a
    // failing one can be told apart.
    for (const int semPasta : std::initializer_list<int>{CSIDL_INTERNET, CSIDL_CONTROLS, CSIDL_PRINTERS, CSIDL_FAVORITES, CSIDL_RECENT,
                               CSIDL_SENDTO, CSIDL_BITBUCKET, CSIDL_DRIVES, CSIDL_NETWORK, CSIDL_NETHOOD,
                               CSIDL_COOKIES, CSIDL_HISTORY, CSIDL_PROGRAM_FILES_COMMON,
                               CSIDL_COMMON_ADMINTOOLS, CSIDL_ADMINTOOLS, 0x7F})
        QTest::addRow("sem pasta %d", semPasta) << semPasta << QString();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // This platform has no roaming folder: the user's data folder stands for it.
    QTest::newRow("CSIDL_APPDATA") << int(CSIDL_APPDATA) << local(QStandardPaths::GenericDataLocation);
    // The desktop's autostart folders and its templates folder.
    const auto criada = [](const QString &caminho) {
        // Created for the same reason as in local: unflagged lookups return empty for missing
        // folders.
        QDir().mkpath(caminho);
        return nativo(caminho);
    };
    // The paths follow the scratch setup from initTestCase: the user's autostart under .config,
    // the common one under sistema from XDG_CONFIG_DIRS, and templates under Templates.
    QTest::newRow("CSIDL_STARTUP") << int(CSIDL_STARTUP) << criada(m_casa.filePath(QStringLiteral(".config/autostart")));
    QTest::newRow("CSIDL_COMMON_STARTUP") << int(CSIDL_COMMON_STARTUP)
                                          << criada(m_casa.filePath(QStringLiteral("sistema/autostart")));
    QTest::newRow("CSIDL_TEMPLATES") << int(CSIDL_TEMPLATES) << criada(m_casa.filePath(QStringLiteral("Templates")));
    // The system folders have no counterpart here and must give an empty string.
    for (const int semPasta : std::initializer_list<int>{CSIDL_WINDOWS, CSIDL_SYSTEM, CSIDL_PROGRAM_FILES})
        QTest::addRow("sem pasta de sistema %d", semPasta) << semPasta << QString();
#endif
}

void TesteBrowseForFolder::pastasEspeciais()
{
    QFETCH(int, pasta);
    QFETCH(QString, esperado);
    // Each row uses a fresh chooser; the lookup needs no dialog.
    QCOMPARE(cBrowseForFolder().SpecialFolderLocation(pasta), esperado);
}

// The desktop of a user whose folder does not exist yet: verified, not verified, created.
void TesteBrowseForFolder::pastaEspecialInexistente()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // HOME is switched to a new empty folder so its Desktop does not exist yet.
    const QByteArray casaAntes = qgetenv("HOME");
    const QString outraCasa = m_casa.filePath(QStringLiteral("outra"));
    QVERIFY(QDir().mkpath(outraCasa));
    qputenv("HOME", QFile::encodeName(outraCasa));
    const QString ambiente = nativo(outraCasa + QStringLiteral("/Desktop"));

    cBrowseForFolder browse;
    // With DONT_VERIFY the path comes back even though the folder is missing. The plain call then
    // gives empty. CREATE makes the folder and returns it, and after that the plain call finds it.
    const QString semVerificar = browse.SpecialFolderLocation(CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_DONT_VERIFY);
    const QString verificado = browse.SpecialFolderLocation(CSIDL_DESKTOPDIRECTORY);
    // Checked after the first two lookups, so it shows they created nothing.
    const bool existiaAntes = QFileInfo::exists(ambiente);
    const QString criado = browse.SpecialFolderLocation(CSIDL_DESKTOPDIRECTORY | CSIDL_FLAG_CREATE);
    const QString depois = browse.SpecialFolderLocation(CSIDL_DESKTOPDIRECTORY);

    // Restored before the checks, because a failing QCOMPARE leaves the function at once and would
    // skip this line, leaving later tests with the wrong HOME.
    qputenv("HOME", casaAntes);

    QCOMPARE(semVerificar, ambiente);
    QVERIFY(verificado.isEmpty());
    QVERIFY(!existiaAntes);
    QCOMPARE(criado, ambiente);
    QVERIFY(QFileInfo(ambiente).isDir());
    QCOMPARE(depois, ambiente);
#else
    QSKIP("the desktop folder is set by the system here");
#endif
}

void TesteBrowseForFolder::pastaDeModelos_data()
{
    QTest::addColumn<QByteArray>("definicoes"); // the user's folder settings; null: no file
    QTest::addColumn<QString>("esperado");       // under the home folder; null: none

    // A settings file holding only the desktop entry. Rows use it as the base to add or leave out
    // the templates entry.
    const QByteArray outras("# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    // With no file, or with no templates line, the default Templates under home is expected. A
    // value of "$HOME/" alone switches the folder off, so the lookup gives nothing. An absolute
    // value is used as it stands.
    QTest::newRow("sem definições") << QByteArray() << QStringLiteral("Templates");
    QTest::newRow("sem a linha dos modelos") << outras << QStringLiteral("Templates");
    QTest::newRow("pasta própria") << (outras + "XDG_TEMPLATES_DIR=\"$HOME/Modelos de documentos\"\n")
                                   << QStringLiteral("Modelos de documentos");
    QTest::newRow("caminho absoluto") << QByteArray("XDG_TEMPLATES_DIR=\"/srv/modelos\"\n") << QStringLiteral("/srv/modelos");
    QTest::newRow("desligada") << QByteArray("XDG_TEMPLATES_DIR=\"$HOME/\"\n") << QString();
}

// Where the templates folder is depends on the user's folder settings.
void TesteBrowseForFolder::pastaDeModelos()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QFETCH(QByteArray, definicoes);
    QFETCH(QString, esperado);

    // The user's folder settings file inside the scratch home made HOME by initTestCase.
    const QString ficheiro = m_casa.filePath(QStringLiteral(".config/user-dirs.dirs"));
    QVERIFY(QDir().mkpath(QFileInfo(ficheiro).path()));
    // Removed before and after each row so one row's file never affects the next. A null
    // definicoes leaves no file at all.
    QFile::remove(ficheiro);
    if (!definicoes.isNull()) {
        QFile f(ficheiro);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(definicoes);
    }
    // DONT_VERIFY, so the folders need not exist and only the paths are compared.
    const QString obtido = cBrowseForFolder().SpecialFolderLocation(CSIDL_TEMPLATES | CSIDL_FLAG_DONT_VERIFY);
    QFile::remove(ficheiro);

    // A null expected value means no folder. A relative expected value is resolved under the
    // scratch home.
    if (esperado.isNull())
        QVERIFY2(obtido.isEmpty(), qPrintable(obtido));
    else
        QCOMPARE(obtido, nativo(QDir::isAbsolutePath(esperado) ? esperado : m_casa.filePath(esperado)));
#else
    QSKIP("the templates folder is set by the system here");
#endif
}

// Widgets are created, so a full application object is needed.
QTEST_MAIN(TesteBrowseForFolder)
#include "tst_cbrowseforfolder.moc"
