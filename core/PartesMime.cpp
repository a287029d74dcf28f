#include "PartesMime.h"

#include "CodificacaoMime.h"

#include <QLocale>
#include <QMimeDatabase>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>

namespace qrx::mime {

namespace {

// Header lines are folded before this length where a break is allowed.
constexpr qsizetype LinhaCabecalho = 76;

// A boundary that no part contains; the parts are base64 or 7bit text, so a clash with the
// random suffix is only possible in the text, and is checked there.
QByteArray fronteira(const QByteArrayList &partes)
{
    for (;;) {
        QByteArray candidata = "=_qrx_"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16)
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        if (std::none_of(partes.cbegin(), partes.cend(),
                         [&](const QByteArray &p) { return p.contains(candidata); }))
            return candidata;
    }
}

} // namespace

QByteArray dataCabecalho(const QDateTime &momento)
{
    // English names whatever the regional settings; with the day of the week, which
    // Qt::RFC2822Date leaves out.
    const int desvio = momento.offsetFromUtc() / 60;
    const QString fuso = QString::asprintf("%c%02d%02d", desvio < 0 ? '-' : '+',
                                           std::abs(desvio) / 60, std::abs(desvio) % 60);
    return QLocale::c().toString(momento, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + fuso.toLatin1();
}

QByteArrayList pedacosEndereco(const QString &nome, const QByteArray &endereco)
{
    if (nome.isEmpty())
        return {endereco};
    QByteArrayList pedacos = nomeEndereco(nome);
    pedacos.append('<' + endereco + '>');
    return pedacos;
}

QByteArray cabecalhoEnderecos(const QByteArray &campo, const QList<QByteArrayList> &enderecos)
{
    QByteArray linha = campo + ':';
    qsizetype coluna = linha.size();
    bool linhaComPedaco = false;
    for (qsizetype i = 0; i < enderecos.size(); ++i) {
        const QByteArrayList &pedacos = enderecos.at(i);
        const bool ultimo = i + 1 == enderecos.size();
        for (qsizetype j = 0; j < pedacos.size(); ++j) {
            // The comma after an address stays on the line of its last piece.
            const qsizetype virgula = !ultimo && j + 1 == pedacos.size() ? 1 : 0;
            const qsizetype largura = 1 + pedacos.at(j).size() + virgula;
            if (linhaComPedaco && coluna + largura > LinhaCabecalho) {
                linha += "\r\n";
                coluna = 0;
            }
            linha += ' ' + pedacos.at(j);
            coluna += 1 + pedacos.at(j).size();
            linhaComPedaco = true;
        }
        if (!ultimo) {
            linha += ',';
            ++coluna;
        }
    }
    return linha + "\r\n";
}

QByteArray parteTexto(const QString &texto, const QByteArray &subtipo, bool antesDeFronteira)
{
    const QByteArray canonico = textoCanonico(texto);
    const QByteArray tipo = "Content-Type: text/" + subtipo + "; charset=UTF-8\r\n";
    // A message ends with a line end: as 7bit, a text at the end that does not end a line
    // would reach the reader with one added.
    const bool inteiro = antesDeFronteira || canonico.isEmpty() || canonico.endsWith("\r\n");
    if (inteiro && cabeEm7bit(canonico)) {
        return tipo + "Content-Transfer-Encoding: 7bit\r\n\r\n" + canonico
            + (antesDeFronteira ? QByteArray("\r\n") : QByteArray());
    }
    return tipo + "Content-Transfer-Encoding: base64\r\n\r\n" + base64EmLinhas(canonico);
}

QString tipoFicheiro(const QString &nomeFicheiro)
{
    const QString tipo =
        QMimeDatabase().mimeTypeForFile(nomeFicheiro, QMimeDatabase::MatchExtension).name();
    if (tipo.isEmpty() || tipo == u"application/x-zerosize")
        return QStringLiteral("application/octet-stream");
    return tipo;
}

QByteArray parteAnexo(const QString &nome, const QByteArray &dados, const QString &tipo)
{
    // Long type names go to a line of their own.
    const QByteArray campoTipo = tipo.size() > LinhaCabecalho - 15 ? "Content-Type:\r\n "
                                                                  : "Content-Type: ";
    return campoTipo + tipo.toLatin1() + ";\r\n " + parametroNomeAntigo(nome) + "\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment;\r\n " + parametroNome("filename", nome) + "\r\n\r\n"
        + base64EmLinhas(dados);
}

QByteArray conteudoMensagem(const QByteArrayList &partes)
{
    if (partes.size() == 1)
        return partes.first();

    const QByteArray limite = fronteira(partes);
    QByteArray texto = "Content-Type: multipart/mixed;\r\n boundary=\"" + limite + "\"\r\n\r\n";
    // Every part ends with CR LF, which the next boundary line takes as its own.
    for (const QByteArray &parte : partes)
        texto += "--" + limite + "\r\n" + parte;
    return texto + "--" + limite + "--\r\n";
}

} // namespace qrx::mime
