/*
 * Reads and rewrites an OpenSSH-style known-hosts file. leLinhas splits every line into its host
 * patterns and key text while keeping the original line. chavesDe returns the parsed keys whose
 * patterns match the host, plain or hashed. aceita rebuilds the whole file with the host taken out
 * of lines holding a key of the same type, then appends one new line. Each call reads the file
 * afresh; nothing is kept between calls.
 */
#include "KnownHosts.h"

#include "QrxError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("KnownHosts");

// One line split into its host field and the key part; markers (@revoked, ...) and comments
// are kept but never matched.
struct Linha {
    QString original;
    QString hosts;
    QString chave;

    // Blank and comment lines have no hosts, and marker lines start with '@', so none of them is
    // matched or edited.
    bool comparavel() const { return !hosts.isEmpty() && !hosts.startsWith(u'@'); }
};

Linha divide(const QString &texto)
{
    Linha l;
    l.original = texto;
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty() || limpo.startsWith(u'#'))
        return l;
    // The host field ends at the first whitespace; the rest, comment included, is the key text.
    const qsizetype espaco = limpo.indexOf(QRegularExpression(QStringLiteral("\\s")));
    if (espaco < 0)
        return l;
    l.hosts = limpo.left(espaco);
    l.chave = limpo.mid(espaco + 1).trimmed();
    return l;
}

// A "|1|salt|hash" name: HMAC-SHA1 of the host name keyed with the salt.
bool nomeCifradoCorresponde(const QString &padrao, const QString &nome)
{
    // Splitting "|1|salt|hash" on '|' gives an empty first field, so exactly 4 parts are expected.
    const QStringList partes = padrao.split(u'|');
    if (partes.size() != 4 || partes.at(1) != u"1")
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes.at(2).toLatin1());
    const QByteArray resumo = QByteArray::fromBase64(partes.at(3).toLatin1());
    return QMessageAuthenticationCode::hash(nome.toUtf8(), sal, QCryptographicHash::Sha1) == resumo;
}

bool padraoCorresponde(const QString &padrao, const QString &nome)
{
    if (padrao.startsWith(u'|'))
        return nomeCifradoCorresponde(padrao, nome);
    // Plain names are compared case-insensitively and literally, so a "*" or "?" in a pattern is
    // not treated as a wildcard.
    return padrao.compare(nome, Qt::CaseInsensitive) == 0;
}

QList<Linha> leLinhas(const QString &caminho)
{
    QList<Linha> linhas;
    QFile f(caminho);
    if (!f.exists())
        return linhas;
    if (!f.open(QIODevice::ReadOnly))
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       u"Não foi possível ler o ficheiro " % caminho % u": " % f.errorString());
    const QList<QByteArray> brutas = f.readAll().split('\n');
    for (const QByteArray &bruta : brutas)
        linhas.append(divide(QString::fromUtf8(bruta).remove(u'\r')));
    // A final newline leaves an empty last piece; dropping it stops aceita from adding a blank
    // line on each rewrite.
    if (!linhas.isEmpty() && linhas.last().original.isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

QString KnownHosts::caminhoPara(const QString &ficheiroConfiguracao, const QString &valorKnownHosts)
{
    const QDir pasta = QFileInfo(ficheiroConfiguracao).absoluteDir();
    const QString valor = valorKnownHosts.trimmed();
    if (valor.isEmpty())
        return pasta.filePath(nomePadrao);
    // absoluteFilePath keeps an absolute value as it is and resolves a relative one against the
    // settings folder.
    return QDir::cleanPath(pasta.absoluteFilePath(valor));
}

QString KnownHosts::nomeHost(const QString &servidor, int porta)
{
    if (porta == 22)
        return servidor;
    // For example, host h on port 2222 gives "[h]:2222".
    return u'[' % servidor % u"]:" % QString::number(porta);
}

QList<ChaveServidor> KnownHosts::chavesDe(const QString &servidor, int porta) const
{
    const QString nome = nomeHost(servidor, porta);
    QList<ChaveServidor> chaves;
    for (const Linha &linha : leLinhas(m_caminho)) {
        if (!linha.comparavel())
            continue;
        const QStringList padroes = linha.hosts.split(u',');
        const bool corresponde = std::any_of(padroes.cbegin(), padroes.cend(),
                                             [&](const QString &p) { return padraoCorresponde(p, nome); });
        if (!corresponde)
            continue;
        const ChaveServidor chave = ChaveServidor::deTexto(linha.chave);
        if (!chave.isNull())
            chaves.append(chave);
    }
    return chaves;
}

void KnownHosts::aceita(const QString &servidor, int porta, const ChaveServidor &chave) const
{
    if (chave.isNull())
        throw QrxError(erros::ArgumentoInvalido, Origem, QStringLiteral("Não há chave a aceitar."));
    const QString nome = nomeHost(servidor, porta);

    QStringList saida;
    for (const Linha &linha : leLinhas(m_caminho)) {
        const ChaveServidor antiga = ChaveServidor::deTexto(linha.chave);
        if (!linha.comparavel() || antiga.isNull() || antiga.tipo() != chave.tipo()) {
            saida.append(linha.original);
            continue;
        }
        QStringList restantes;
        for (const QString &padrao : linha.hosts.split(u',')) {
            if (!padraoCorresponde(padrao, nome))
                restantes.append(padrao);
        }
        // If nothing was removed, the line is kept byte for byte. If some patterns were removed,
        // the others keep the key. If all were removed, the line is dropped. For example,
        // "a,[h]:2222 ssh-ed25519 ..." becomes "a ssh-ed25519 ..." when a new ed25519 key is
        // accepted for [h]:2222.
        if (restantes.size() == linha.hosts.count(u',') + 1)
            saida.append(linha.original);
        else if (!restantes.isEmpty())
            saida.append(restantes.join(u',') % u' ' % linha.chave);
    }
    // The new key is written with the plain host name, even when the old entry was hashed.
    saida.append(nome % u' ' % chave.texto());

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file in place.
    QSaveFile f(m_caminho);
    if (!f.open(QIODevice::WriteOnly)) {
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       u"Não foi possível gravar o ficheiro " % m_caminho % u": " % f.errorString());
    }
    f.write((saida.join(u'\n') % u'\n').toUtf8());
    if (!f.commit()) {
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       u"Não foi possível gravar o ficheiro " % m_caminho % u": " % f.errorString());
    }
}

} // namespace qrx
