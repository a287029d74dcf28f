/*
 * Turns a MensagemEmail into the full text of a mail. ListaEnderecos parses and validates the
 * address fields. texto writes the Date, From, To, Cc, Subject, Message-ID and MIME-Version
 * headers, then appends the body part and one part for each attachment file. destinatarios
 * collects the envelope recipients, Bcc included; Bcc addresses never appear in the headers.
 */
#include "MensagemEmail.h"

#include "CodificacaoMime.h"
#include "PartesMime.h"
#include "QrxError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("EnvioEmail");

bool enderecoValido(const QString &endereco)
{
    // Requires exactly one '@' with at least one character on each side, none of them whitespace,
    // angle brackets, commas, semicolons or quotes.
    static const QRegularExpression padrao(QStringLiteral("^[^@\\s<>,;\"]+@[^@\\s<>,;\"]+$"));
    return padrao.match(endereco).hasMatch();
}

QByteArray cabecalhoEnderecos(const QByteArray &campo, const QList<Endereco> &lista)
{
    QList<QByteArrayList> enderecos;
    for (const Endereco &e : lista)
        enderecos.append(mime::pedacosEndereco(e.nome, e.endereco.toUtf8()));
    return mime::cabecalhoEnderecos(campo, enderecos);
}

QByteArray parteAnexo(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened and a file that fails while being read raise different error
    // numbers.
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
    return mime::parteAnexo(nome, dados, mime::tipoFicheiro(nome));
}

} // namespace

QList<Endereco> ListaEnderecos(const QString &texto)
{
    static const QRegularExpression divisor(QStringLiteral("[,;]"));
    // Matches "Name <a@b>" entries; the name may be empty or quoted, and its outer quotes are
    // stripped.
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
        // One bad entry throws, so the whole field is refused rather than partly used.
        if (!enderecoValido(e.endereco))
            throw QrxError(erros::ValorInvalido, Origem, u"O endereço de email não é válido: " % entrada);
        lista.append(e);
    }
    return lista;
}

QStringList MensagemEmail::destinatarios() const
{
    QStringList enderecos;
    // Addresses come in To, Cc, Bcc order; an address given twice is listed twice.
    for (const QString *campo : {&para, &copia, &oculta}) {
        for (const Endereco &e : ListaEnderecos(*campo))
            enderecos.append(e.endereco);
    }
    return enderecos;
}

QByteArray MensagemEmail::texto() const
{
    const QList<Endereco> remetente = ListaEnderecos(de);
    // The From header and the Message-ID domain both need exactly one sender.
    if (remetente.size() != 1)
        throw QrxError(erros::ValorInvalido, Origem, u"O endereço do remetente não é válido: " % de);
    const QList<Endereco> listaPara = ListaEnderecos(para);
    const QList<Endereco> listaCopia = ListaEnderecos(copia);

    // Everything after the first '@' of the sender's address becomes the Message-ID domain.
    const QByteArray dominio = remetente.first().endereco.section(u'@', 1).toUtf8();
    QByteArray m = "Date: " + mime::dataCabecalho(data.isValid() ? data : QDateTime::currentDateTime())
        + "\r\n" + cabecalhoEnderecos("From", remetente);
    if (!listaPara.isEmpty())
        m += cabecalhoEnderecos("To", listaPara);
    if (!listaCopia.isEmpty())
        m += cabecalhoEnderecos("Cc", listaCopia);
    // The 9 passed to textoCabecalho equals the length of "Subject: ". Two random 64-bit numbers
    // written in base 36 form the left part of the Message-ID.
    m += "Subject: " + mime::textoCabecalho(assunto, 9) + "\r\n"
        + "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.'
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '@' + dominio + ">\r\n"
        + "MIME-Version: 1.0\r\n";

    // The third argument tells parteTexto whether attachments follow. Attachments are read in the
    // given order, and the first unreadable one stops the message.
    QByteArrayList partes{mime::parteTexto(corpo, corpoHtml ? "html" : "plain", !anexos.isEmpty())};
    for (const QString &anexo : anexos)
        partes.append(parteAnexo(anexo));
    return m + mime::conteudoMensagem(partes);
}

} // namespace qrx
