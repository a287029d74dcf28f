/*
 * Builds the SFTP settings window, fills it from the settings file when built, and writes it back
 * on Gravar. Trusting the server's key is a separate path. ObtemChave fetches the key and compares
 * it with the known-hosts file; if the key is not already accepted, it keeps it with the trimmed
 * server and the port. AceitaChave then writes that kept key to the known-hosts file. Typing in
 * the server, port or known-hosts field drops the kept key, so Aceitar acts only on the address
 * the key was fetched from. Failures are shown in lbEstado or, for the key, in lbChave.
 */
#include "JanelaConfiguracaoSFTP.h"

#include "KnownHosts.h"
#include "QrxError.h"
#include "SeccoesTransferencia.h"
#include "ServidorSFTP.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qrx {

namespace {

QLineEdit *campo(QWidget *pai, const QString &nome)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(nome);
    return c;
}

// Auto-default is turned off so that pressing Enter in a field does not click whichever button
// last had the focus.
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

} // namespace

JanelaConfiguracaoSFTP::JanelaConfiguracaoSFTP(QString ficheiroConfiguracao, QWidget *parent)
    : QDialog(parent), m_ficheiro(std::move(ficheiroConfiguracao))
{
    setWindowTitle(QStringLiteral("Servidor SFTP"));

    m_servidor = campo(this, QStringLiteral("txtServidor"));
    m_porta = campo(this, QStringLiteral("txtPorta"));
    // The validator only limits the port to up to five digits, so 70000 can be typed; whether a
    // port is usable is decided by PortaSFTP, where 0 means invalid.
    m_porta->setValidator(new QIntValidator(0, 99999, m_porta));
    m_porta->setPlaceholderText(QStringLiteral("22"));
    m_utilizador = campo(this, QStringLiteral("txtUtilizador"));
    m_password = campo(this, QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_chavePrivada = campo(this, QStringLiteral("txtChavePrivada"));
    m_directoria = campo(this, QStringLiteral("txtDirectoria"));
    m_knownHosts = campo(this, QStringLiteral("txtKnownHosts"));
    // The placeholder only shows a name when the field is empty; ficheiroKnownHosts still passes
    // the empty text to KnownHosts::caminhoPara.
    m_knownHosts->setPlaceholderText(KnownHosts::nomePadrao);

    auto *btProcurar = botao(this, QStringLiteral("btProcurarChave"), QStringLiteral("..."));
    auto *linhaChave = new QHBoxLayout;
    linhaChave->addWidget(m_chavePrivada);
    linhaChave->addWidget(btProcurar);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Servidor:"), m_servidor);
    formulario->addRow(QStringLiteral("Porta:"), m_porta);
    formulario->addRow(QStringLiteral("Utilizador:"), m_utilizador);
    formulario->addRow(QStringLiteral("Password:"), m_password);
    formulario->addRow(QStringLiteral("Chave privada:"), linhaChave);
    formulario->addRow(QStringLiteral("Directoria:"), m_directoria);
    formulario->addRow(QStringLiteral("Known hosts:"), m_knownHosts);

    auto *grupo = new QGroupBox(QStringLiteral("Chave do servidor"), this);
    m_lbChave = new QLabel(QStringLiteral("Chave não obtida."), grupo);
    m_lbChave->setObjectName(QStringLiteral("lbChave"));
    m_lbChave->setWordWrap(true);
    m_lbChave->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *btObter = botao(grupo, QStringLiteral("btObterChave"), QStringLiteral("Obter chave do servidor"));
    m_btAceitar = botao(grupo, QStringLiteral("btAceitarChave"), QStringLiteral("Aceitar chave"));
    m_btAceitar->setEnabled(false);
    auto *botoesChave = new QHBoxLayout;
    botoesChave->addWidget(btObter);
    botoesChave->addWidget(m_btAceitar);
    botoesChave->addStretch();
    auto *caixaChave = new QVBoxLayout(grupo);
    caixaChave->addWidget(m_lbChave);
    caixaChave->addLayout(botoesChave);

    m_lbEstado = new QLabel(this);
    m_lbEstado->setObjectName(QStringLiteral("lbEstado"));
    m_lbEstado->setWordWrap(true);

    m_btGravar = botao(this, QStringLiteral("btGravar"), QStringLiteral("Gravar"));
    auto *btSair = botao(this, QStringLiteral("btSair"), QStringLiteral("Cancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_btGravar);
    botoes->addWidget(btSair);

    auto *principal = new QVBoxLayout(this);
    principal->addLayout(formulario);
    principal->addWidget(grupo);
    principal->addWidget(m_lbEstado);
    principal->addLayout(botoes);

    connect(btProcurar, &QPushButton::clicked, this, [this] { escolheChavePrivada(); });
    connect(btObter, &QPushButton::clicked, this, [this] { ObtemChave(); });
    connect(m_btAceitar, &QPushButton::clicked, this, [this] { AceitaChave(); });
    connect(m_btGravar, &QPushButton::clicked, this, [this] { Grava(); });
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // A key fetched for one server must not be accepted for another.
    for (QLineEdit *c : {m_servidor, m_porta, m_knownHosts}) {
        // textEdited fires only on typing, not on setText, so filling the fields in carrega does
        // not clear anything.
        connect(c, &QLineEdit::textEdited, this, [this] {
            m_chave = {};
            m_btAceitar->setEnabled(false);
        });
    }

    // If reading fails, m_lido stays false and Gravar is disabled, so half-empty fields can never
    // overwrite the section.
    carrega();
}

void JanelaConfiguracaoSFTP::carrega()
{
    DadosSFTP d;
    try {
        // The read goes into a local first, so a failed read leaves every field blank rather than
        // partly filled.
        d = LeSFTP(m_ficheiro);
    } catch (const QrxError &e) {
        mostraEstado(e.descricao());
        // Grava also checks m_lido, so a click that reaches Grava some other way still writes
        // nothing.
        m_btGravar->setEnabled(false);
        return;
    }
    m_lido = true;
    m_servidor->setText(d.Servidor);
    m_porta->setText(d.Porta);
    m_utilizador->setText(d.Utilizador);
    m_password->setText(d.Password);
    m_chavePrivada->setText(d.ChavePrivada);
    m_directoria->setText(d.Directoria);
    m_knownHosts->setText(d.KnownHosts);
}

QString JanelaConfiguracaoSFTP::ficheiroKnownHosts() const
{
    // The path is worked out from the settings file and the field's current text, so it follows
    // edits that have not been saved.
    return KnownHosts::caminhoPara(m_ficheiro, m_knownHosts->text());
}

void JanelaConfiguracaoSFTP::mostraEstado(const QString &texto)
{
    m_lbEstado->setText(texto);
}

void JanelaConfiguracaoSFTP::escolheChavePrivada()
{
    // The file dialog starts from the key already entered, or else from the folder of the settings
    // file.
    const QString inicio = m_chavePrivada->text().isEmpty() ? QFileInfo(m_ficheiro).absolutePath()
                                                           : m_chavePrivada->text();
    const QString escolhida = QFileDialog::getOpenFileName(this, QStringLiteral("Chave privada"), inicio);
    if (!escolhida.isEmpty())
        m_chavePrivada->setText(QDir::toNativeSeparators(escolhida));
}

void JanelaConfiguracaoSFTP::ObtemChave()
{
    // The previous key is cleared before any check, so a failed or refused fetch never leaves an
    // older key that could be accepted.
    m_chave = {};
    m_btAceitar->setEnabled(false);
    const QString servidor = m_servidor->text().trimmed();
    const int porta = PortaSFTP(m_porta->text());
    // A port of 0 from PortaSFTP means the text was not a usable port, so no connection is tried.
    if (servidor.isEmpty() || porta == 0) {
        m_lbChave->setText(QStringLiteral("Indique o servidor e uma porta válida."));
        return;
    }
    // ObtemChaveServidor runs on this thread and blocks the window; the wait cursor is the only
    // sign that it is working.
    setCursor(Qt::WaitCursor);
    const ResultadoChave r = ObtemChaveServidor(servidor, porta, ficheiroKnownHosts());
    unsetCursor();
    // A null key means the fetch failed; r.erro is then shown as it is, and Aceitar stays
    // disabled.
    if (r.chave.isNull()) {
        m_lbChave->setText(r.erro);
        return;
    }
    const QString descricao = r.chave.tipo() % u' ' % r.chave.impressaoDigital();
    switch (r.estado) {
    case EstadoChave::Conhecida:
        m_lbChave->setText(descricao % u"\nEsta chave já está aceite.");
        // A key that is already known is returned here without being kept, so Aceitar stays
        // disabled and nothing gets written twice.
        return;
    case EstadoChave::Desconhecida:
        m_lbChave->setText(descricao % u"\nEsta chave não é conhecida. Confirme a impressão digital com o "
                                      u"administrador do servidor antes de a aceitar.");
        break;
    case EstadoChave::Alterada:
        m_lbChave->setText(descricao % u"\nAtenção: a chave do servidor mudou e não é a que foi aceite. "
                                      u"Aceite-a só se o administrador do servidor confirmar a mudança.");
        break;
    }
    // The server and port are stored as they were at fetch time, so AceitaChave writes the key
    // under the address it came from and not under later field text.
    m_chave = r.chave;
    m_servidorDaChave = servidor;
    m_portaDaChave = porta;
    m_btAceitar->setEnabled(true);
}

void JanelaConfiguracaoSFTP::AceitaChave()
{
    // Guards against being called as a slot when no key is pending, for example after the fields
    // were edited.
    if (m_chave.isNull())
        return;
    try {
        // Any QrxError from writing the known-hosts file goes to lbEstado, and the key stays
        // pending so it can be accepted again.
        KnownHosts(ficheiroKnownHosts()).aceita(m_servidorDaChave, m_portaDaChave, m_chave);
    } catch (const QrxError &e) {
        mostraEstado(e.descricao());
        return;
    }
    m_lbChave->setText(m_chave.tipo() % u' ' % m_chave.impressaoDigital() % u"\nChave aceite.");
    // Clearing the key after a successful write means a second click cannot write it again.
    m_chave = {};
    m_btAceitar->setEnabled(false);
}

void JanelaConfiguracaoSFTP::Grava()
{
    if (!m_lido)
        return;
    DadosSFTP d;
    // Every field is trimmed except user and password, which keep their spaces exactly as typed.
    d.Servidor = m_servidor->text().trimmed();
    d.Porta = m_porta->text().trimmed();
    d.Utilizador = m_utilizador->text();
    d.Password = m_password->text();
    d.ChavePrivada = m_chavePrivada->text().trimmed();
    d.Directoria = m_directoria->text().trimmed();
    d.KnownHosts = m_knownHosts->text().trimmed();
    // An empty port is allowed and written as empty; text that is not empty must parse to a
    // non-zero port. For example, "abc" stops the save.
    if (!d.Porta.isEmpty() && PortaSFTP(d.Porta) == 0) {
        mostraEstado(u"A porta não é válida: " % d.Porta);
        return;
    }
    try {
        GravaSFTP(d, m_ficheiro);
    } catch (const QrxError &e) {
        mostraEstado(e.descricao());
        return;
    }
    // The dialog is accepted only after a successful write, so MostraDialogo returns true only
    // when the file was written.
    accept();
}

} // namespace qrx
