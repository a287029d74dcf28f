#include "MensagemEmail.h"

#include "CodificacaoMime.h"
#include "QrxError.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("EnvioEmail");

bool enderecoValido(const QString &endereco)
{
    static const QRegularExpression padrao(QStringLiteral("^[^@\\s<>,;\"]+@[^@\\s<>,;\"]+$"));
    return padrao.match(endereco).hasMatch();
}

QByteArray cabecalhoEndereco(const Endereco &e)
{
    if (e.nome.isEmpty())
        return e.endereco.toUtf8();
    QByteArray nome;
    if (mime::soAsciiImprimivel(e.nome)) {
        QByteArray escapado = e.nome.toLatin1();
        escapado.replace('\\', "\\\\").replace('"', "\\\"");
        nome = '"' + escapado + '"';
    } else {
        nome = mime::palavrasCodificadas(e.nome);
    }
    return nome + " <" + e.endereco.toUtf8() + '>';
}

QByteArray cabecalhoEnderecos(const QByteArray &campo, const QList<Endereco> &lista)
{
    QList<QByteArray> partes;
    for (const Endereco &e : lista)
        partes.append(cabecalhoEndereco(e));
    return campo + ": " + partes.join(",\r\n ") + "\r\n";
}

QByteArray dataRfc5322(const QDateTime &momento)
{
    const int desvio = momento.offsetFromUtc() / 60;
    const QString fuso = QString::asprintf("%c%02d%02d", desvio < 0 ? '-' : '+', std::abs(desvio) / 60,
                                           std::abs(desvio) % 60);
    return QLocale::c().toString(momento, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + fuso.toLatin1();
}

QByteArray separador()
{
    return "=_qrx_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '_'
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

QByteArray parteCorpo(const QString &corpo, bool html)
{
    return QByteArray("Content-Type: ") + (html ? "text/html" : "text/plain")
        + "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
        + mime::base64EmLinhas(corpo.toUtf8());
}

QByteArray parteAnexo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        throw QrxError(erros::FicheiroNaoEncontrado, Origem,
                       u"Não foi possível ler o anexo " % caminho % u": " % f.errorString());
    }
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       u"Não foi possível ler o anexo " % caminho % u": " % f.errorString());
    }
    const QString nome = QFileInfo(caminho).fileName();
    QString tipo = QMimeDatabase().mimeTypeForFile(caminho, QMimeDatabase::MatchExtension).name();
    if (tipo.isEmpty() || tipo == u"application/x-zerosize")
        tipo = QStringLiteral("application/octet-stream");

    QByteArray parte = "Content-Type: " + tipo.toLatin1() + mime::parametroCodificado("name", nome) + "\r\n"
        + "Content-Disposition: attachment" + mime::parametroCodificado("filename", nome);
    if (!mime::soAsciiImprimivel(nome))
        parte += mime::parametroEstendido("filename", nome);
    parte += "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + mime::base64EmLinhas(dados);
    return parte;
}

} // namespace

QList<Endereco> ListaEnderecos(const QString &texto)
{
    static const QRegularExpression divisor(QStringLiteral("[,;]"));
    static const QRegularExpression comNome(QStringLiteral("^(.*)<([^<>]*)>$"));
    QList<Endereco> lista;
    for (const QString &bruto : texto.split(divisor, Qt::SkipEmptyParts)) {
        const QString entrada = bruto.trimmed();
        if (entrada.isEmpty())
            continue;
        Endereco e;
        const QRegularExpressionMatch m = comNome.match(entrada);
        if (m.hasMatch()) {
            e.nome = m.captured(1).trimmed();
            if (e.nome.size() >= 2 && e.nome.startsWith(u'"') && e.nome.endsWith(u'"'))
                e.nome = e.nome.mid(1, e.nome.size() - 2);
            e.endereco = m.captured(2).trimmed();
        } else {
            e.endereco = entrada;
        }
        if (!enderecoValido(e.endereco))
            throw QrxError(erros::ValorInvalido, Origem, u"O endereço de email não é válido: " % entrada);
        lista.append(e);
    }
    return lista;
}

QStringList MensagemEmail::destinatarios() const
{
    QStringList enderecos;
    for (const QString *campo : {&para, &copia, &oculta}) {
        for (const Endereco &e : ListaEnderecos(*campo))
            enderecos.append(e.endereco);
    }
    return enderecos;
}

QByteArray MensagemEmail::texto() const
{
    const QList<Endereco> remetente = ListaEnderecos(de);
    if (remetente.size() != 1)
        throw QrxError(erros::ValorInvalido, Origem, u"O endereço do remetente não é válido: " % de);
    const QList<Endereco> listaPara = ListaEnderecos(para);
    const QList<Endereco> listaCopia = ListaEnderecos(copia);

    const QByteArray dominio = remetente.first().endereco.section(u'@', 1).toUtf8();
    QByteArray m = "Date: " + dataRfc5322(data.isValid() ? data : QDateTime::currentDateTime()) + "\r\n"
        + cabecalhoEnderecos("From", remetente);
    if (!listaPara.isEmpty())
        m += cabecalhoEnderecos("To", listaPara);
    if (!listaCopia.isEmpty())
        m += cabecalhoEnderecos("Cc", listaCopia);
    m += "Subject: " + mime::palavrasCodificadas(assunto) + "\r\n"
        + "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.'
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '@' + dominio + ">\r\n"
        + "MIME-Version: 1.0\r\n";

    if (anexos.isEmpty())
        return m + parteCorpo(corpo, corpoHtml);

    const QByteArray fronteira = separador();
    m += "Content-Type: multipart/mixed; boundary=\"" + fronteira + "\"\r\n\r\n"
        + "--" + fronteira + "\r\n" + parteCorpo(corpo, corpoHtml);
    for (const QString &anexo : anexos)
        m += "--" + fronteira + "\r\n" + parteAnexo(anexo);
    return m + "--" + fronteira + "--\r\n";
}

} // namespace qrx
