/*
 * Edits the FTP section of the settings file in a modal dialog. The owner must call carrega before
 * exec: carrega reads the section into m_lidos and the fields, and reports a read failure and
 * returns false. grava builds the values from the fields through valores, checks the port, writes
 * with GravaFTP and accepts only when that succeeds. Flag keys are written through marca, so a
 * flag keeps its stored text while its meaning is unchanged. Messages go to the given Interaccao,
 * or to one the dialog owns.
 */
#include "frmConfiguracaoFTP.h"

#include "InteraccaoJanela.h"
#include "QrxError.h"
#include "qrxBotao.h"
#include "qrx_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qrx {

namespace {

const QString titulo = QStringLiteral("Configuração FTP");

// A flag key keeps the text it had while its meaning is unchanged ("" and "0" both mean off).
QString marca(bool ligado, const QString &original)
{
    // A flag counts as on only when the text is exactly "1". If the meaning is unchanged, the
    // stored text is returned as it is. Examples: stored "" with the box cleared gives ""; stored
    // "1" with the box cleared gives "0"; stored "yes" with the box cleared gives "yes".
    if ((original == u"1") == ligado)
        return original;
    return ligado ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

frmConfiguracaoFTP::frmConfiguracaoFTP(const QString &ficheiroConfiguracao, QWidget *parent,
                                       Interaccao *interaccao)
    : QDialog(parent), m_ficheiro(ficheiroConfiguracao), m_interaccao(interaccao)
{
    // With no Interaccao given, the dialog makes an InteraccaoJanela for itself, kept in
    // m_interaccaoPropria, so m_interaccao is never null afterwards.
    if (!m_interaccao) {
        m_interaccaoPropria = std::make_unique<InteraccaoJanela>(this);
        m_interaccao = m_interaccaoPropria.get();
    }
    setWindowTitle(titulo);

    m_servidor = new qrx_input(this);
    m_porta = new qrx_input(this);
    m_porta->setTipoCampo(qrx_input::Tipo::Numerico);
    // Five characters hold any port up to 65535, but 99999 still fits; grava enforces the real
    // range.
    m_porta->setMaxLength(5);
    m_porta->setPlaceholderText(QStringLiteral("21"));
    m_utilizador = new qrx_input(this);
    m_password = new qrx_input(this);
    m_password->setTipoCampo(qrx_input::Tipo::Password);
    m_directoria = new qrx_input(this);
    m_passiva = new QCheckBox(QStringLiteral("Ligação passiva"), this);
    m_modo = new QComboBox(this);
    // Index = the stored value of "Modo Transferencia".
    m_modo->addItem(QStringLiteral("Binário"));
    // Only "1" in the file selects ASCII, so any other stored text shows Binário.
    m_modo->addItem(QStringLiteral("ASCII (texto)"));
    m_seguranca = new QCheckBox(QStringLiteral("Ligação segura (TLS explícito)"), this);
    m_certificadoCA = new qrx_input(this);
    m_certificadoCA->setPlaceholderText(QStringLiteral("Certificados do sistema"));
    m_procurar = new qrxBotao(QStringLiteral("..."), this);
    m_gravar = new qrxBotao(QStringLiteral("Gravar"), this);
    m_cancelar = new qrxBotao(QStringLiteral("Cancelar"), this);

    auto *certificado = new QHBoxLayout;
    certificado->addWidget(m_certificadoCA);
    certificado->addWidget(m_procurar);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Servidor"), m_servidor);
    campos->addRow(QStringLiteral("Porta"), m_porta);
    campos->addRow(QStringLiteral("Utilizador"), m_utilizador);
    campos->addRow(QStringLiteral("Password"), m_password);
    campos->addRow(QStringLiteral("Directoria"), m_directoria);
    campos->addRow(QString(), m_passiva);
    campos->addRow(QStringLiteral("Modo de transferência"), m_modo);
    campos->addRow(QString(), m_seguranca);
    campos->addRow(QStringLiteral("Certificado CA"), certificado);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_gravar);
    botoes->addWidget(m_cancelar);
    auto *janela = new QVBoxLayout(this);
    janela->addLayout(campos);
    janela->addLayout(botoes);

    connect(m_gravar, &qrxBotao::Click, this, &frmConfiguracaoFTP::grava);
    connect(m_cancelar, &qrxBotao::Click, this, &QDialog::reject);
    connect(m_procurar, &qrxBotao::Click, this, &frmConfiguracaoFTP::procuraCertificado);
    connect(m_seguranca, &QCheckBox::toggled, this, &frmConfiguracaoFTP::actualizaCertificado);
    // Sets the certificate controls to match the empty TLS box; carrega runs this again after
    // loading.
    actualizaCertificado();
}

frmConfiguracaoFTP::~frmConfiguracaoFTP() = default;

bool frmConfiguracaoFTP::carrega()
{
    try {
        // m_lidos is kept after loading because valores hands its flag texts to marca when
        // building the values to write.
        m_lidos = LeFTP(m_ficheiro);
    } catch (const QrxError &erro) {
        m_interaccao->mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, titulo);
        return false;
    }
    m_servidor->setText(m_lidos.Servidor);
    m_porta->setText(m_lidos.Porta);
    m_utilizador->setText(m_lidos.UserName);
    m_password->setText(m_lidos.Password);
    m_directoria->setText(m_lidos.Directoria);
    m_passiva->setChecked(m_lidos.TipoLigacao == u"1");
    // Any stored mode other than "1", including an empty one, selects index 0.
    m_modo->setCurrentIndex(m_lidos.ModoTransferencia == u"1" ? 1 : 0);
    m_seguranca->setChecked(m_lidos.Seguranca == u"1");
    m_certificadoCA->setText(m_lidos.CertificadoCA);
    actualizaCertificado();
    return true;
}

DadosFTP frmConfiguracaoFTP::valores() const
{
    DadosFTP dados;
    dados.Servidor = m_servidor->text().trimmed();
    dados.Directoria = m_directoria->text().trimmed();
    // Every field except password is trimmed; the password keeps its spaces as typed.
    dados.TipoLigacao = marca(m_passiva->isChecked(), m_lidos.TipoLigacao);
    dados.ModoTransferencia = marca(m_modo->currentIndex() == 1, m_lidos.ModoTransferencia);
    dados.Password = m_password->text();
    dados.UserName = m_utilizador->text().trimmed();
    dados.Porta = m_porta->text().trimmed();
    dados.Seguranca = marca(m_seguranca->isChecked(), m_lidos.Seguranca);
    // The certificate path is written even while TLS is off and the field is disabled, so it is
    // kept for later.
    dados.CertificadoCA = m_certificadoCA->text().trimmed();
    return dados;
}

void frmConfiguracaoFTP::grava()
{
    const DadosFTP dados = valores();
    bool numero = true;
    // An empty port is checked as 21 but written as empty. "abc" fails toInt, and "0" or "70000"
    // fall outside 1 to 65535, so all three are rejected.
    const int porta = dados.Porta.isEmpty() ? 21 : dados.Porta.toInt(&numero);
    if (!numero || porta < 1 || porta > 65535) {
        m_interaccao->mensagem(QStringLiteral("A porta tem de ser um número de 1 a 65535."),
                               Interaccao::Icone::Aviso, titulo);
        // Focus goes to the port so it can be corrected; the dialog stays open and nothing is
        // written.
        m_porta->setFocus();
        return;
    }
    try {
        GravaFTP(dados, m_ficheiro);
    } catch (const QrxError &erro) {
        // A write failure keeps the dialog open with the user's edits still in it.
        m_interaccao->mensagem(erro.textoCompleto(), Interaccao::Icone::Critico, titulo);
        return;
    }
    accept();
}

void frmConfiguracaoFTP::procuraCertificado()
{
    // The file dialog starts from the current path, filtered to .pem, .crt and .cer files, with an
    // option for all files.
    const QString ficheiro = QFileDialog::getOpenFileName(
        this, QStringLiteral("Certificado CA"), m_certificadoCA->text(),
        QStringLiteral("Certificados (*.pem *.crt *.cer);;Todos os ficheiros (*)"));
    if (!ficheiro.isEmpty())
        m_certificadoCA->setText(ficheiro);
}

void frmConfiguracaoFTP::actualizaCertificado()
{
    // The certificate field and its button are usable only while TLS is checked.
    m_certificadoCA->setEnabled(m_seguranca->isChecked());
    m_procurar->setEnabled(m_seguranca->isChecked());
}

} // namespace qrx
