/*
 * Gives the FTP and SFTP server structs their key tables and reader and writer pairs, built on
 * leSeccao and gravaSeccao like the partner sections.
 */
#include "SeccoesTransferencia.h"

#include "TabelaSeccao.h"

namespace qrx {

namespace {

using namespace detalhe;

using F = DadosFTP;
// Password sits between "Modo Transferencia" and "UserName", with Porta, Seguranca and
// "Certificado CA" after them; Password is the only cifrado entry.
const CampoSeccao<F> camposFTP[] = {
    texto<F>(u"FTP", u"Servidor", &F::Servidor),
    texto<F>(u"FTP", u"Directoria", &F::Directoria),
    texto<F>(u"FTP", u"Tipo Ligacao", &F::TipoLigacao),
    texto<F>(u"FTP", u"Modo Transferencia", &F::ModoTransferencia),
    cifrado<F>(u"FTP", u"Password", &F::Password),
    texto<F>(u"FTP", u"UserName", &F::UserName),
    texto<F>(u"FTP", u"Porta", &F::Porta),
    texto<F>(u"FTP", u"Seguranca", &F::Seguranca),
    texto<F>(u"FTP", u"Certificado CA", &F::CertificadoCA),
};

using S = DadosSFTP;
// SFTP names its user key Utilizador, where FTP uses UserName; Password is again the only
// enciphered entry.
const CampoSeccao<S> camposSFTP[] = {
    texto<S>(u"SFTP", u"Servidor", &S::Servidor),
    texto<S>(u"SFTP", u"Porta", &S::Porta),
    texto<S>(u"SFTP", u"Utilizador", &S::Utilizador),
    cifrado<S>(u"SFTP", u"Password", &S::Password),
    texto<S>(u"SFTP", u"Directoria", &S::Directoria),
    texto<S>(u"SFTP", u"Chave Privada", &S::ChavePrivada),
    texto<S>(u"SFTP", u"Known Hosts", &S::KnownHosts),
};

} // namespace

DadosFTP LeFTP(const QString &ficheiro)
{
    return leSeccao<F>(ficheiro, camposFTP);
}

bool GravaFTP(const DadosFTP &dados, const QString &ficheiro)
{
    return gravaSeccao<F>(ficheiro, camposFTP, dados);
}

DadosSFTP LeSFTP(const QString &ficheiro)
{
    return leSeccao<S>(ficheiro, camposSFTP);
}

bool GravaSFTP(const DadosSFTP &dados, const QString &ficheiro)
{
    return gravaSeccao<S>(ficheiro, camposSFTP, dados);
}

} // namespace qrx
