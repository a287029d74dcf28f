/*
 * Turns a Simple MAPI message into the text of a MIME message. Each recipient's text is reduced to
 * an address, with any name kept, and sorted into To, Cc or Bcc. The body loses the characters
 * that mark attachment places and becomes the first part, and each attachment file becomes a part
 * of its own. The first bad recipient or unreadable attachment stops the build and returns its
 * MAPI code with no text. Otherwise the headers are written in a fixed order ahead of the parts.
 */
#include "MensagemMime.h"

#include "CodificacaoMime.h"
#include "PartesMime.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <optional>

namespace qrx {

namespace {

// Compared without case, so "smtp:" is stripped too.
constexpr QStringView PrefixoSmtp = u"SMTP:";

// Characters that cannot stand in an address written without quotes; an address holding
// one of them (or a line break smuggling in another header) is refused.
bool enderecoValido(QStringView endereco)
{
    if (endereco.isEmpty())
        return false;
    for (QChar c : endereco) {
        // Spaces and all control characters are refused as well, so a line break cannot start a
        // new header.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || QStringView(u",;<>()\"[]\\").contains(c))
            return false;
    }
    return true;
}

// The address field's pieces for a recipient. The recipient's address carries the text the
// client gave; a text of the form "Name <address>" keeps its name.
std::optional<QByteArrayList> enderecoMime(const DestinatarioMapi &destinatario)
{
    QStringView texto = destinatario.endereco;
    if (texto.startsWith(PrefixoSmtp, Qt::CaseInsensitive))
        texto = texto.mid(PrefixoSmtp.size());
    texto = texto.trimmed();

    // Only the last '<' counts, and only when the text also ends in '>'. For example, "N <ab>" has
    // size 6 and '<' at 2, so mid(3, 6 − 2 − 2) gives "ab" and the name is "N".
    const qsizetype abre = texto.lastIndexOf(u'<');
    if (abre >= 0 && texto.endsWith(u'>')) {
        const QStringView endereco = texto.mid(abre + 1, texto.size() - abre - 2).trimmed();
        const QString nome = texto.left(abre).trimmed().toString();
        if (!enderecoValido(endereco))
            return std::nullopt;
        // The name may hold spaces but no control characters, which keeps line breaks out of the
        // header.
        for (QChar c : nome) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return std::nullopt;
        }
        return mime::pedacosEndereco(nome, endereco.toUtf8());
    }
    if (!enderecoValido(texto))
        return std::nullopt;
    return mime::pedacosEndereco(QString(), texto.toUtf8());
}

// Simple MAPI puts each attachment in place of one character of the body; a MIME message
// carries the attachments as parts of their own, so those characters are dropped.
QString textoSemLugaresDosAnexos(const MensagemMapi &mensagem)
{
    QList<qint32> posicoes;
    for (const AnexoMapi &anexo : mensagem.anexos) {
        // Places outside the body are ignored, and so is a negative one.
        if (anexo.posicao >= 0 && anexo.posicao < mensagem.texto.size())
            posicoes.append(anexo.posicao);
    }
    // Removing from the highest place down keeps the earlier places valid. For example, "ab#c#"
    // with places 2 and 4 loses index 4 and then 2, giving "abc". Two attachments on the same
    // place remove one character.
    std::sort(posicoes.begin(), posicoes.end(), std::greater<>());
    posicoes.erase(std::unique(posicoes.begin(), posicoes.end()), posicoes.end());
    QString texto = mensagem.texto;
    for (qint32 posicao : posicoes)
        texto.remove(posicao, 1);
    return texto;
}

struct ParteAnexo {
    quint32 codigo = 0;
    QByteArray parte;
};

ParteAnexo parteAnexo(const AnexoMapi &anexo)
{
    const QFileInfo info(anexo.caminho);
    // A missing file gives MapiAnexoNaoEncontrado. A directory, a file that will not open or a
    // failed read gives MapiFalhaAbrirAnexo.
    if (anexo.caminho.isEmpty() || !info.exists())
        return {MapiAnexoNaoEncontrado, {}};
    QFile ficheiro(anexo.caminho);
    if (info.isDir() || !ficheiro.open(QIODevice::ReadOnly))
        return {MapiFalhaAbrirAnexo, {}};
    const QByteArray dados = ficheiro.readAll();
    if (ficheiro.error() != QFileDevice::NoError)
        return {MapiFalhaAbrirAnexo, {}};

    // TituloFicheiro replaces the file name shown in the message. The MIME type still comes from
    // the real file name.
    const QString nome = anexo.TituloFicheiro.isEmpty() ? info.fileName() : anexo.TituloFicheiro;
    return {MapiSucesso, mime::parteAnexo(nome, dados, mime::tipoFicheiro(info.fileName()))};
}

} // namespace

MensagemMimeComposta compoeMensagemMime(const MensagemMapi &mensagem, const QDateTime &data)
{
    QList<QByteArrayList> para, copia, oculta;
    for (const DestinatarioMapi &destinatario : mensagem.destinatarios) {
        std::optional<QByteArrayList> endereco = enderecoMime(destinatario);
        // One bad recipient refuses the whole message, even when the others are valid.
        if (!endereco)
            return {MapiDestinatariosInvalidos, {}};
        switch (destinatario.classe) {
        case rtTo: para.append(std::move(*endereco)); break;
        case rtcc: copia.append(std::move(*endereco)); break;
        case rtbcc: oculta.append(std::move(*endereco)); break;
        default: return {MapiTipoDestinatarioInvalido, {}};
        }
    }
    // A message whose recipient list is empty is refused with the same code as a bad address.
    if (para.isEmpty() && copia.isEmpty() && oculta.isEmpty())
        return {MapiDestinatariosInvalidos, {}};

    // The body is always the first part, and the call is also told whether attachments follow.
    QByteArrayList partes{mime::parteTexto(textoSemLugaresDosAnexos(mensagem), "plain",
                                           !mensagem.anexos.isEmpty())};
    for (const AnexoMapi &anexo : mensagem.anexos) {
        ParteAnexo parte = parteAnexo(anexo);
        // The first failing attachment's code is returned, and any later attachments are not read.
        if (parte.codigo != MapiSucesso)
            return {parte.codigo, {}};
        partes.append(std::move(parte.parte));
    }

    // Headers go in a fixed order: Date, To, Cc, Bcc, Subject, MIME-Version. A recipient header is
    // written only when its list has entries.
    QByteArray texto = "Date: " + mime::dataCabecalho(data) + "\r\n";
    if (!para.isEmpty())
        texto += mime::cabecalhoEnderecos("To", para);
    if (!copia.isEmpty())
        texto += mime::cabecalhoEnderecos("Cc", copia);
    if (!oculta.isEmpty())
        texto += mime::cabecalhoEnderecos("Bcc", oculta);
    texto += "Subject: " + mime::textoCabecalho(mensagem.assunto, 9) + "\r\n"
             "MIME-Version: 1.0\r\n";
    return {MapiSucesso, texto + mime::conteudoMensagem(partes)};
}

} // namespace qrx
