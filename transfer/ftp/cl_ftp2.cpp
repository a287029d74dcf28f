/*
 * Wraps a ClienteFtp member for the upload flow. Ligacao_Abrir reads the ini settings, checks the
 * port, passes the parameters to the client, connects and enters the start folder. LIgacao_enviar
 * then uploads one file with a single retry and compares the size the server reports with the
 * local size. The constructor relays the client's upload signals as this object's signals,
 * clamping 64-bit counts to 32 bits. Failures are reported through Erro and a false result; only
 * LerConfiguracao can throw, and Ligacao_Abrir catches that.
 */
#include "cl_ftp2.h"

#include "QrxError.h"
#include "SeccoesTransferencia.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <limits>

namespace qrx {

namespace {

// The line break appended to most messages is CR LF on every platform.
const QString crlf = QStringLiteral("\r\n");

// The signals carry 32-bit values; a file past 2 GB shows the largest one.
qint32 limita(qint64 valor)
{
    // A count of 3,000,000,000 bytes comes out as 2147483647, and a negative value comes out as 0.
    return qint32(std::clamp<qint64>(valor, 0, std::numeric_limits<qint32>::max()));
}

} // namespace

cl_ftp2::cl_ftp2(QObject *parent) : QObject(parent)
{
    // Each relay is connected with this as context, so it ends when this object is destroyed.
    connect(&ftp, &ClienteFtp::InicioEnvio, this, [this](const QString &ficheiro) {
        Q_EMIT UploadStart(u"Inicio de upload " + ficheiro);
    });
    // The byte count in the second argument is dropped; UploadEnd carries only the file name.
    connect(&ftp, &ClienteFtp::FimEnvio, this, [this](const QString &ficheiro, qint64) {
        Q_EMIT UploadEnd(u"Fim do upload " + ficheiro);
    });
    connect(&ftp, &ClienteFtp::ProgressoEnvio, this,
            [this](int percentagem) { Q_EMIT Progresso(qint32(percentagem)); });
    // Both totals go through limita so that they fit the qint32 parameters of UploadRate.
    connect(&ftp, &ClienteFtp::TaxaEnvio, this, [this](qint64 bytes, qint64 porSegundo) {
        Q_EMIT UploadRate(limita(bytes), limita(porSegundo));
    });
}

// Overwrites every connection property, so values set through the setters beforehand are lost. A
// flag is true only for the exact text "1"; any other text, including an empty one, gives false,
// and for ModoTransferencia it gives binary.
void cl_ftp2::LerConfiguracao()
{
    // If LeFTP throws, nothing has been assigned, because the members are set only after it
    // returns.
    const DadosFTP dados = LeFTP(m_ficheiroIni);
    m_servidor = dados.Servidor;
    m_directoriaInicial = dados.Directoria;
    m_ligacaoPassiva = dados.TipoLigacao == u"1";
    m_modoTransferencia = dados.ModoTransferencia == u"1" ? 1 : 0;
    m_password = dados.Password;
    m_utilizador = dados.UserName;
    m_porta = dados.Porta;
    m_ligacaoSegura = dados.Seguranca == u"1";
    m_certificadoCA = dados.CertificadoCA;
}

bool cl_ftp2::defineParametros()
{
    ClienteFtp::Parametros parametros;
    // A blank port, after trimming, leaves the default in Parametros untouched.
    const QString porta = m_porta.trimmed();
    if (!porta.isEmpty()) {
        bool numero = false;
        parametros.porta = porta.toInt(&numero);
        // toInt fails on text such as "21a". "0" and "70000" parse but fall outside 1..65535 and
        // are refused as well. The message quotes the untrimmed text.
        if (!numero || parametros.porta < 1 || parametros.porta > 65535) {
            Q_EMIT Erro(u"A porta \"" + m_porta + u"\" do servidor FTP não é válida." + crlf);
            return false;
        }
    }
    parametros.servidor = m_servidor;
    parametros.utilizador = m_utilizador;
    parametros.password = m_password;
    parametros.passiva = m_ligacaoPassiva;
    // Only mode 1 means text; any other value set through setModoTransferencia means binary.
    parametros.texto = m_modoTransferencia == 1;
    parametros.tls = m_ligacaoSegura;
    parametros.certificadoCA = m_certificadoCA;
    // The parameters reach the client only after the port has passed, so a bad port leaves the
    // client's previous parameters in place.
    ftp.define(parametros);
    return true;
}

bool cl_ftp2::Ligacao_Abrir()
{
    try {
        // The settings are re-read on every open, so the ini file wins over properties set in
        // code.
        LerConfiguracao();
    } catch (const QrxError &erro) {
        Q_EMIT Erro(erro.descricao() + crlf);
        return false;
    }
    if (!defineParametros())
        return false;
    if (!ftp.liga()) {
        Q_EMIT Erro(ftp.ultimoErro() + crlf);
        return false;
    }
    // When the folder cannot be entered, the new connection is closed again. The Erro from
    // MudarDirectoria is then followed by the Aviso from Ligacao_Fechar.
    if (!m_directoriaInicial.isEmpty() && !MudarDirectoria(m_directoriaInicial)) {
        Ligacao_Fechar();
        return false;
    }
    Q_EMIT Aviso(QStringLiteral("Ligação ao servidor aberta."));
    return true;
}

bool cl_ftp2::MudarDirectoria(const QString &directoria)
{
    if (ftp.mudaPasta(directoria))
        return true;
    // Unlike the other error paths, no CR LF is appended here.
    Q_EMIT Erro(ftp.ultimoErro());
    return false;
}

bool cl_ftp2::EstaLigado()
{
    return ftp.ligado();
}

QString cl_ftp2::NomeRemoto(const QString &ficheiro)
{
    // Example: for "C:\dados\f.txt" the last backslash is at 8 and there is no slash (-1), so
    // mid(9) gives "f.txt". With no separator at all, both searches give -1 and the whole name is
    // returned.
    const qsizetype barra = qMax(ficheiro.lastIndexOf(u'\\'), ficheiro.lastIndexOf(u'/'));
    return ficheiro.mid(barra + 1);
}

bool cl_ftp2::LIgacao_enviar(const QString &Ficheiro)
{
    // A dropped connection gets one reconnect through Ligacao_Abrir, which also re-reads the ini
    // file.
    if (!EstaLigado()) {
        Q_EMIT Aviso(u"Não existe ligação." + crlf + u" Tentar voltar a estabelecer a ligação");
        if (!Ligacao_Abrir()) {
            Q_EMIT Erro(QStringLiteral("Não existe ligação para enviar o ficheiro!"));
            return false;
        }
    }

    const QString nome = NomeRemoto(Ficheiro);
    // The record is cleared only once a connection exists, so a failed reconnect leaves the
    // previous upload's record in place.
    m_ultimoEnvio = {};
    // The remote path joins the client's current folder and the name; with no current folder it is
    // just the name.
    m_ultimoEnvio.remoto = ftp.pastaActual().isEmpty() ? nome : ftp.pastaActual() + u'/' + nome;
    // After a first failure the error goes out as Aviso and the upload is tried once more; only a
    // second failure gives Erro and false.
    if (ftp.envia(Ficheiro, nome)) {
        Q_EMIT Aviso(u"Ficheiro " + nome + u" enviado com sucesso!");
    } else {
        Q_EMIT Aviso(u"Erro ao enviar o ficheiro " + nome + u"." + crlf + ftp.ultimoErro() + crlf
                     + u"Voltar a tentar reenviar o ficheiro " + nome);
        if (!ftp.envia(Ficheiro, nome)) {
            Q_EMIT Erro(u"Erro ao enviar o ficheiro " + nome + u"." + crlf + ftp.ultimoErro());
            return false;
        }
    }

    // The server's word on the upload itself, before the size is asked.
    m_ultimoEnvio.resposta = ftp.ultimaResposta();
    const QString verificar = u"Verificar se o ficheiro " + nome + u" existe no servidor";
    Q_EMIT Aviso(verificar);
    // A negative size means the server reported none, and that is taken as the file being absent.
    const qint64 remoto = ftp.tamanho(nome);
    m_ultimoEnvio.tamanho = remoto;
    if (remoto < 0) {
        Q_EMIT Erro(u"Erro no envio do ficheiro!." + crlf + u"O ficheiro " + nome
                    + u" não existe no servidor.");
        return false;
    }
    const qint64 local = QFileInfo(Ficheiro).size();
    // In ASCII mode a server with LF lines keeps each CR LF as LF: the file arrived whole.
    const bool textoComLF = remoto != local && ftp.parametros().texto
        && remoto == ClienteFtp::tamanhoComFinsLF(Ficheiro);
    if (remoto == local || textoComLF) {
        // On success the verification text is emitted a second time as Aviso.
        Q_EMIT Aviso(verificar);
        return true;
    }
    // Example: in binary mode, a local size of 1200 against a remote size of 1180 ends here with
    // both numbers in the message.
    Q_EMIT Erro(u"O ficheiro recebido não têm o mesmo tamanho do ficheiro enviado." + crlf
                + u"Ficheiro recebido =" + QString::number(remoto) + crlf
                + u"Ficheiro enviado =" + QString::number(local));
    return false;
}

bool cl_ftp2::Ligacao_Fechar()
{
    // The disconnect result is not checked; the Aviso follows regardless.
    ftp.desliga();
    Q_EMIT Aviso(QStringLiteral("Ligação terminada"));
    return true;
}

} // namespace qrx
