/*
 * Builds the connection dialog from a ConfiguracaoLigacao and lets the engine choice enable or
 * disable the server fields. TestaLigacao and grava both start from valoresNoEcra, which copies
 * the stored settings and overlays the fields. Both stop with a message when valoresEmFalta lists
 * anything. Messages go to the given Interaccao or, without one, to an InteraccaoJanela made on
 * first use. Only a successful grava writes back into the caller's configuration and accepts the
 * dialog.
 */
#include "frmLigacao.h"

#include "InteraccaoJanela.h"

#include <CDataAccess.h>
#include <ConstrutorLigacao.h>
#include <Interaccao.h>
#include <Mensagem.h>
#include <QrxError.h>
#include <qrxBotao.h>
#include <qrx_input.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qrx {

namespace {

// Each field gets an object name, so it can be found by name among the dialog's children.
qrx_input *campo(QWidget *pai, const QString &nome)
{
    auto *c = new qrx_input(pai);
    c->setObjectName(nome);
    return c;
}

} // namespace

QString frmLigacao::textoMotor(MotorBaseDados motor)
{
    // Any value other than SQLite reads as "SQL Server".
    return motor == MotorBaseDados::SQLite ? QStringLiteral("SQLite") : QStringLiteral("SQL Server");
}

frmLigacao::frmLigacao(ConfiguracaoLigacao &configuracao, QWidget *parent, Interaccao *interaccao)
    : QDialog(parent), m_configuracao(configuracao), m_interaccao(interaccao)
{
    setWindowTitle(QStringLiteral("Ligação ao Servidor SQL"));
    setModal(true);

    m_motor = new QComboBox(this);
    m_motor->setObjectName(QStringLiteral("cbMotor"));
    // Item data holds the enum's int, which motorMudou and valoresNoEcra read back; the order SQL
    // Server at 0 and SQLite at 1 is what the index choice further down relies on.
    m_motor->addItem(textoMotor(MotorBaseDados::SQLServer), int(MotorBaseDados::SQLServer));
    m_motor->addItem(textoMotor(MotorBaseDados::SQLite), int(MotorBaseDados::SQLite));

    m_servidor = campo(this, QStringLiteral("txtServidor"));
    m_baseDados = campo(this, QStringLiteral("txtBaseDados"));
    m_procurar = new qrxBotao(QStringLiteral("..."), this);
    m_procurar->setObjectName(QStringLiteral("cmdProcurar"));
    m_procurar->setToolTip(QStringLiteral("Escolher o ficheiro da base de dados"));
    m_utilizador = campo(this, QStringLiteral("txtUtilizador"));
    m_password = campo(this, QStringLiteral("txtPassword"));
    m_password->setTipoCampo(qrx_input::Tipo::Password);
    m_driver = campo(this, QStringLiteral("txtDriverOdbc"));
    m_driver->setPlaceholderText(QStringLiteral("(por omissão)"));

    m_rotuloServidor = new QLabel(QStringLiteral("&Servidor:"), this);
    // Its text depends on the engine and is set by motorMudou.
    m_rotuloBaseDados = new QLabel(this);
    m_rotuloUtilizador = new QLabel(QStringLiteral("&Utilizador:"), this);
    m_rotuloPassword = new QLabel(QStringLiteral("&Password:"), this);
    m_rotuloDriver = new QLabel(QStringLiteral("Controlador &ODBC:"), this);
    m_rotuloServidor->setBuddy(m_servidor);
    m_rotuloBaseDados->setBuddy(m_baseDados);
    m_rotuloUtilizador->setBuddy(m_utilizador);
    m_rotuloPassword->setBuddy(m_password);
    m_rotuloDriver->setBuddy(m_driver);
    auto *rotuloMotor = new QLabel(QStringLiteral("&Motor:"), this);
    rotuloMotor->setBuddy(m_motor);

    auto *linhaBaseDados = new QHBoxLayout;
    linhaBaseDados->addWidget(m_baseDados, 1);
    linhaBaseDados->addWidget(m_procurar);

    auto *formulario = new QFormLayout;
    formulario->addRow(rotuloMotor, m_motor);
    formulario->addRow(m_rotuloServidor, m_servidor);
    formulario->addRow(m_rotuloBaseDados, linhaBaseDados);
    formulario->addRow(m_rotuloUtilizador, m_utilizador);
    formulario->addRow(m_rotuloPassword, m_password);
    formulario->addRow(m_rotuloDriver, m_driver);

    auto *testar = new qrxBotao(QStringLiteral("&Testar ligação"), this);
    testar->setObjectName(QStringLiteral("cmdTestar"));
    auto *ok = new qrxBotao(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancelar = new qrxBotao(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Leaving must work even when a field refuses to let go of the focus.
    cancelar->setCausesValidation(false);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(testar);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);

    auto *esquema = new QVBoxLayout(this);
    esquema->addLayout(formulario);
    esquema->addStretch();
    esquema->addLayout(botoes);

    connect(m_motor, &QComboBox::currentIndexChanged, this, [this] { motorMudou(); });
    connect(m_procurar, &qrxBotao::Click, this, [this] { escolheFicheiro(); });
    connect(testar, &qrxBotao::Click, this, [this] { TestaLigacao(); });
    connect(ok, &qrxBotao::Click, this, [this] { grava(); });
    connect(cancelar, &qrxBotao::Click, this, &QDialog::reject);

    // Setting index 0 on a combo already at 0 emits no change, so motorMudou is also called
    // explicitly below to give the database label its text.
    m_motor->setCurrentIndex(m_configuracao.motor() == MotorBaseDados::SQLite ? 1 : 0);
    m_servidor->setText(m_configuracao.servidor());
    m_baseDados->setText(m_configuracao.baseDados());
    m_utilizador->setText(m_configuracao.utilizador());
    m_password->setText(m_configuracao.password());
    m_driver->setText(m_configuracao.driverOdbc());
    motorMudou();
    // 6600 x 3600 twips
    resize(440, 240);
}

frmLigacao::~frmLigacao() = default;

// Made once and kept in m_interaccaoPropria for the dialog's lifetime, with this dialog as its
// window.
Interaccao &frmLigacao::interaccao()
{
    if (m_interaccao)
        return *m_interaccao;
    if (!m_interaccaoPropria)
        m_interaccaoPropria = std::make_unique<InteraccaoJanela>(this);
    return *m_interaccaoPropria;
}

void frmLigacao::motorMudou()
{
    // Compares the item's data, not its index.
    const bool sqlite = m_motor->currentData().toInt() == int(MotorBaseDados::SQLite);
    m_rotuloBaseDados->setText(sqlite ? QStringLiteral("&Ficheiro:") : QStringLiteral("&Base de dados:"));
    m_procurar->setVisible(sqlite);
    // With SQLite these labels and fields are disabled, still showing the stored values, which
    // valoresNoEcra then ignores.
    for (QWidget *w : {static_cast<QWidget *>(m_rotuloServidor), static_cast<QWidget *>(m_servidor),
                       static_cast<QWidget *>(m_rotuloUtilizador), static_cast<QWidget *>(m_utilizador),
                       static_cast<QWidget *>(m_rotuloPassword), static_cast<QWidget *>(m_password),
                       static_cast<QWidget *>(m_rotuloDriver), static_cast<QWidget *>(m_driver)})
        w->setEnabled(!sqlite);
}

void frmLigacao::escolheFicheiro()
{
    // A non-empty field opens the file dialog at caminhoSQLite of the on-screen values; an empty
    // one passes "", leaving the starting folder to QFileDialog.
    QString inicio = m_baseDados->text();
    if (!inicio.isEmpty())
        inicio = valoresNoEcra().caminhoSQLite();
    const QString escolhido = QFileDialog::getOpenFileName(
        this, QStringLiteral("Base de dados SQLite"), inicio,
        QStringLiteral("Bases de dados SQLite (*.db *.sqlite *.sqlite3);;Todos os ficheiros (*)"));
    // A cancelled file dialog returns "", which leaves the field as it was.
    if (!escolhido.isEmpty())
        m_baseDados->setText(escolhido);
}

ConfiguracaoLigacao frmLigacao::valoresNoEcra() const
{
    // Starts from the stored settings, so anything the dialog does not show carries over
    // unchanged.
    ConfiguracaoLigacao valores = m_configuracao;
    const auto motor = MotorBaseDados(m_motor->currentData().toInt());
    valores.setMotor(motor);
    valores.setBaseDados(m_baseDados->text().trimmed());
    if (motor == MotorBaseDados::SQLite) {
        // Left as stored: the file alone decides an SQLite connection.
        return valores;
    }
    valores.setServidor(m_servidor->text().trimmed());
    valores.setUtilizador(m_utilizador->text().trimmed());
    // The password is taken untrimmed, so leading and trailing spaces are kept.
    valores.setPassword(m_password->text());
    valores.setDriverOdbc(m_driver->text().trimmed());
    return valores;
}

bool frmLigacao::TestaLigacao()
{
    const ConfiguracaoLigacao valores = valoresNoEcra();
    const QStringList emFalta = valores.valoresEmFalta();
    if (!emFalta.isEmpty()) {
        // With missing values "A" and "B" the text reads "Falta preencher ou corrigir: A, B." and
        // no connection is tried.
        Mensagem(interaccao(), u"Falta preencher ou corrigir: " + emFalta.join(u", ") + u'.', 0);
        return false;
    }
    try {
        // The connection lives only in this block; if OpenConnection throws, CloseConnection is
        // skipped and bd is destroyed at the catch.
        CDataAccess bd;
        bd.OpenConnection(ConstrutorLigacao::deConfiguracao(valores).TextoLigacao());
        bd.CloseConnection();
    } catch (const QrxError &erro) {
        Mensagem(interaccao(), u"Não foi possível ligar à base de dados.\r\n" + erro.textoCompleto(), 2);
        return false;
    }
    Mensagem(interaccao(), QStringLiteral("Ligação estabelecida com sucesso."), 1);
    return true;
}

void frmLigacao::grava()
{
    const ConfiguracaoLigacao valores = valoresNoEcra();
    const QStringList emFalta = valores.valoresEmFalta();
    if (!emFalta.isEmpty()) {
        Mensagem(interaccao(), u"Falta preencher ou corrigir: " + emFalta.join(u", ") + u'.', 0);
        return;
    }
    try {
        // If storing throws, the dialog stays open with the fields as typed.
        valores.grava();
    } catch (const QrxError &erro) {
        Mensagem(interaccao(), erro.textoCompleto(), 2);
        return;
    }
    // The caller's configuration changes only after the store succeeds, so a failed write leaves
    // it untouched.
    m_configuracao = valores;
    accept();
}

bool frmLigacao::MostraDialogo()
{
    // Only grava accepts, so Cancel or closing the window returns false.
    return exec() == QDialog::Accepted;
}

} // namespace qrx
